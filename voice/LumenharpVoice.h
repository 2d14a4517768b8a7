#pragma once

#include "parameters/PlayingOptions.h"
#include "tuning/SharedTuning.h"
#include "voice/ConcertBank.h"
#include "voice/SampleBank.h"
#include "voice/TakeRotation.h"
#include "voice/VoiceConstants.h"
#include "voice/VoiceParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

namespace lumenharp
{
// Plays one note: reads the nearest recorded bar at the ratio that puts it in tune and shapes it
// with the velocity curve, the mallet's attack and low-pass, the natural decay and the release.
class LumenharpVoice final : public juce::SynthesiserVoice
{
public:
    // A voice made without the synthesiser's playing options and tuning plays with every option at
    // its default and in equal temperament, as the plain instrument does; one made without a take
    // rotation plays every bar's first take even when strikes that differ are on; one made without
    // a concert bank plays the recorded bars in either range.
    LumenharpVoice(const SampleBank& bank, const VoiceParameters& parameters,
                   const playing::SharedOptions& options = playing::defaultOptions(),
                   const tuning::SharedTuning& sharedTuning = tuning::equalTemperament(),
                   TakeRotation* takes = nullptr, ConcertBank* concertBank = nullptr);
    ~LumenharpVoice() override = default;

    bool canPlaySound(juce::SynthesiserSound* sound) override;
    void startNote(int midiNoteNumber, float velocity, juce::SynthesiserSound* sound,
                   int currentPitchWheelPosition) override;
    void stopNote(float velocity, bool allowTailOff) override;
    void pitchWheelMoved(int newPitchWheelValue) override;
    void controllerMoved(int controllerNumber, int newControllerValue) override;
    void renderNextBlock(juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;

    // What a note is doing, for tests and the benchmark.
    const SampleData* getCurrentSample() const noexcept { return currentSample; }
    double getPitchRatio() const noexcept { return pitchRatio; }
    float getVelocityGain() const noexcept { return velocityGain; }
    bool isReleasing() const noexcept { return releasing; }
    // Whether the voice adds anything to the mix: its note, or a cut note still fading.
    bool isSounding() const noexcept;

    // Set by the synthesiser around all-notes-off and all-sound-off, and around a new strike of
    // a bar that still rings: those end a note with its release even when the player lets the
    // bars ring, as a note-off does not then.
    void setEndingRingingNotes(bool ending) noexcept { endingRingingNotes = ending; }

    // A factor's powers 0 to 4 and its power over one render chunk: the render runs each per-sample
    // recurrence (low-pass, decay, release) as four interleaved chains, one per vector lane.
    struct Powers
    {
        static constexpr int lanes = 4;
        static constexpr int chunkSize = 128; // samples rendered per pass over local arrays
        float lane[lanes + 1];
        float chunk;
    };

    // The low-pass coefficient on its way to a moved hardness's, one step per sample.
    struct ToneGlide
    {
        float now = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int remaining = 0; // samples until `now` reaches `target`; 0 while held
    };

private:
    // The per-call coefficients, which depend only on damping, mallet hardness and the rate; they
    // are worked out again only when one of those has moved since the last call.
    struct Coefficients
    {
        float damping = -1.0f; // no value a parameter can take, so the first call computes
        float hardness = -1.0f;
        float rate = -1.0f;
        float cutoffScale = -1.0f;
        float decay = 0.0f;
        float attackSamples = 1.0f;
        float tone = 0.0f;
        Powers decayPowers {};
        Powers tonePowers {};
    };
    // `cutoffScale` is the note's share of the low-pass cut-off that its velocity gives it: 1 unless
    // velocity shapes the tone.
    const Coefficients& coefficientsFor(float damping, float hardness, float rate, float cutoffScale) noexcept;

    // What a control moved while the note sounds does to it. Latched when the note starts: the
    // velocity curve (sensitivity and dynamics) and the mallet's attack length. Damping changes the
    // rate of the decay from the next sample on, never its level: the decay runs from an anchor,
    // its level and age when the rate last changed. The low-pass coefficient glides in a straight
    // line over 20 ms to a moved hardness's.
    struct DecayAnchor
    {
        float level = 1.0f;
        std::int64_t age = 0;
        float coefficient = 0.0f; // the per-sample factor from the anchor on
    };
    void latchNoteShape(const Coefficients& c) noexcept;
    // The strike's second low-pass pole and its tilt, from the note's hardness; none (coefficient 1)
    // at the pivot velocity and whenever velocity does not shape the tone.
    void latchSecondPole() noexcept;
    float decayAtAge(std::int64_t age) const noexcept;
    void followControls(const Coefficients& c, float rate) noexcept;

    // A note cut without tail-off while it sounds: its read position and filter carry on, and its
    // level falls in a straight line to silence, mixed under whatever the voice plays next.
    struct CutFade
    {
        const SampleData* sample = nullptr; // null while this fade is not running
        double position = 0.0;
        double ratio = 1.0;
        float toneLeft = 0.0f;
        float toneRight = 0.0f;
        float toneCoefficient = 0.0f;
        float levelStep = 0.0f; // the level falls by this much per sample
        int remaining = 0;      // samples until silence
        float darkLeft = 0.0f;  // the second pole, when velocity shapes the tone
        float darkRight = 0.0f;
        float darkCoefficient = 1.0f; // 1: none
        float tilt = 0.0f;
    };
    void startCutFade() noexcept;
    void renderCutFades(juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept;

    // The bar a note plays: the recorded bank's nearest; in the concert range the concert bank's
    // nearest, once that bar is made.
    const SampleData& barFor(int midiNoteNumber) noexcept;
    void updatePitchRatio() noexcept;
    void endNote() noexcept;

    const SampleBank& bank;
    const VoiceParameters& parameters;
    const playing::SharedOptions& options;
    const tuning::SharedTuning& sharedTuning;
    TakeRotation* const takeRotation;
    ConcertBank* const concert;
    const SampleData* currentSample = nullptr;
    double playPosition = 0.0;
    double pitchRatio = 1.0;
    int currentNote = 60; // middle C until the first note
    int pitchWheelPosition = voiceconstants::pitchWheelCentre;
    std::int64_t samplesSinceStart = 0;
    float velocityGain = 1.0f;
    float releaseLevel = 1.0f;
    float releaseCoefficient = voiceconstants::initialReleaseCoefficient;
    Powers releasePowers {}; // of releaseCoefficient, set with it
    float toneState[2] { 0.0f, 0.0f };
    bool releasing = false;
    float noteAttackSamples = 1.0f;
    // What the strike's velocity does to the mallet's low-pass and attack, latched at the strike:
    // both 1 unless velocity shapes the tone.
    float noteCutoffScale = 1.0f;
    float noteAttackScale = 1.0f;
    float noteHardness = 0.0f; // below 0 a soft strike, above 0 a hard one
    float noteDarkCoefficient = 1.0f;
    float noteTilt = 0.0f;
    Powers noteDarkPowers {};
    float darkState[2] { 0.0f, 0.0f };
    bool endingRingingNotes = false;
    DecayAnchor decayAnchor;
    ToneGlide toneGlide;
    Coefficients coefficients;
    std::array<CutFade, voiceconstants::maxCutFades> cutFades {};
};
} // namespace lumenharp
