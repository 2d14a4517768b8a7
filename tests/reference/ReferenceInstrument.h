#pragma once

#include "reference/ReferenceRecordings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

// An independent model of the instrument's sound, written from how it is meant to behave, in plain
// double precision: the voices (nearest bar, tuning, velocity curve, mallet attack and low-pass,
// decay, release), the synthesiser's handling of notes and the pitch wheel, and the effects chain
// (tone, ping-pong delay, reverb, width, output). It shares nothing with the instrument's code.
// Two things come from the framework, as they do in the instrument: the room is juce::Reverb
// itself, and every glide of a moved control is juce::SmoothedValue's ramp (straight, or in equal
// ratios for the output gain), here in double precision but for the delay in samples. The
// delay in samples and the read point are single-precision values by design; at 1e4 to 1e5
// samples their rounding is up to 1/256 of a sample, which moves echo samples by more than any
// sensible tolerance, so the model rounds them the same way and nowhere else.
namespace lumenharp::reference
{
// Plain parameter values, in the parameters' own units.
struct Settings
{
    double velocitySensitivity = 0.86;
    double dynamics = 0.72;
    double timbre = 0.5;
    double brightness = 0.74;
    double malletHardness = 0.74;
    double damping = 0.18;
    double reverbMix = 0.12;
    double delayTime = 0.0; // milliseconds
    double stereoSpread = 1.08;
};

// A MIDI event at a sample of the block.
struct Event
{
    enum class Kind
    {
        noteOn,
        noteOff,
        pitchWheel
    };
    int sample;
    Kind kind;
    int channel; // 1 to 16
    int note;
    int value; // note-on: velocity 1..127; pitch wheel: 0..16383
};

class Voice
{
public:
    bool active() const { return recording != nullptr; }
    void start(int note, int channel, double velocity, int wheel, const Settings& settings, double rate);
    void stop(const Settings& settings, double rate);
    void moveWheel(int wheel, double rate);

    // Per block: the coefficients from the current damping, hardness and rate.
    void beginBlock(const Settings& settings, double rate);
    // Adds one sample of the voice into left and right.
    void renderSample(double& left, double& right);

    int note = 60;
    int channel = 1;
    bool keyDown = false;

private:
    void updateRatio(double rate);

    const Recording* recording = nullptr;
    double position = 0.0, ratio = 1.0;
    int wheel = 8192;
    long long age = 0;
    double velocityGain = 1.0, release = 1.0, releaseCoefficient = 0.999;
    std::array<double, 2> tone { 0.0, 0.0 };
    bool releasing = false;

    // The attack is the one the note was struck with. A new damping changes the decay's rate from
    // where its level is: the decay runs from an anchor (level and age) at its coefficient. A new
    // hardness glides the low-pass coefficient in a straight line over 20 ms.
    double attackSamples = 1.0;
    double decay = 1.0, decayCoefficient = 1.0, anchorLevel = 1.0;
    long long anchorAge = 0;
    double toneCoefficient = 1.0, toneTarget = 1.0, toneStep = 0.0;
    int toneGlideLeft = 0;
};

class Instrument
{
public:
    explicit Instrument(double sampleRate);

    // One block of n samples: the events (ordered by sample; several at one sample keep their
    // order) are played at their own samples, then the chain runs with the block's settings
    // (unless `withEffects` is false: then the block holds the voices' mix alone).
    void processBlock(double* left, double* right, int n, const Settings& settings, const std::vector<Event>& events,
                      bool withEffects = true);

    // The loudest sample that has reached the output stage so far, and that stage's gain.
    double peakBeforeOutput = 0.0;
    static double outputGain(const Settings& settings);

private:
    void handle(const Event& event, const Settings& settings);
    void tone(double* left, double* right, int n, const Settings& settings);
    void delay(double* left, double* right, int n, const Settings& settings);
    void room(double* left, double* right, int n, const Settings& settings);
    void width(double* left, double* right, int n, const Settings& settings);
    void output(double* left, double* right, int n, const Settings& settings);

    void settle(const Settings& settings);
    struct DelaySetting
    {
        float samples;
        double level;
    };
    DelaySetting delaySettingFor(const Settings& settings) const;
    static double upperWeightFor(double timbre);
    static juce::Reverb::Parameters roomFor(const Settings& settings);

    double rate;
    bool settled = false; // the glides start at the first block's settings
    std::array<Voice, 24> voices;
    std::array<int, 17> wheels; // the last pitch-wheel value per channel

    std::array<double, 2> brightnessState { 0.0, 0.0 }, splitState { 0.0, 0.0 };
    std::vector<double> lineLeft, lineRight;
    int writePosition = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> delaySamples;
    // A large move of the delay cross-fades to a second read point; the echo's level glides.
    int crossFadeLength = 1, crossFadeLeft = 0, slewLength = 0;
    float crossFadeDelay = 1.0f;
    juce::SmoothedValue<double> echoLevel;
    juce::SmoothedValue<double> brightness, upperWeight, sideGain;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Multiplicative> gain;
    juce::Reverb reverb;
    std::vector<float> roomLeft, roomRight;
};
} // namespace lumenharp::reference
