#pragma once

#include "engine/Silence.h"
#include "engine/effects/DelayStage.h"
#include "engine/effects/OutputStage.h"
#include "engine/effects/Room.h"
#include "engine/effects/ToneStage.h"
#include "engine/effects/WidthStage.h"
#include "plugin/HeldMidi.h"
#include "voice/LumenharpSynth.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <optional>
#include <vector>

// The instrument as a host sees it: nine parameters, MIDI in, one stereo output, 24 voices of
// recorded bars followed by the tone, ping-pong delay, reverb, width and output stages.
class LumenharpAudioProcessor final : public juce::AudioProcessor
{
    // Held while the members are destroyed when a host deletes the instance off the message
    // thread (some formats do, while their own message thread keeps running): the parameter
    // tree's timer runs on the message thread and must not find the tree half gone. Declared
    // first so that it is released last.
    std::optional<juce::MessageManagerLock> teardownLock;

public:
    // Decodes the embedded recordings; throws std::runtime_error if one cannot be decoded.
    LumenharpAudioProcessor();
    ~LumenharpAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Reached by the editor: it attaches its controls to the tree, strikes notes on the keyboard
    // state and records the chosen factory preset.
    juce::AudioProcessorValueTreeState apvts;
    juce::MidiKeyboardState keyboardState;

    // Reached by tests and the benchmark to observe the engine.
    lumenharp::LumenharpSynth synth;
    lumenharp::reverb::Room reverb;
    lumenharp::tone::FilterState brightnessState {};
    lumenharp::tone::FilterState splitState {};
    std::vector<float> delayBufferLeft;
    std::vector<float> delayBufferRight;
    int delayWritePosition = 0;
    lumenharp::delay::DelaySmoother delayTimeSmoothed;
    double currentSampleRate = 44100.0; // until the host prepares

    // What a moved control glides through, stage by stage, and whether the chain sleeps in silence.
    lumenharp::tone::Glide toneGlide;
    lumenharp::delay::Motion delayMotion;
    lumenharp::width::Glide sideGain;
    lumenharp::output::Glide outputGain;
    lumenharp::silence::Watch silenceWatch;

    std::atomic<int> factoryPresetIndex { 0 };

private:
    // The most samples a block may bring, as the host announced when preparing; 0 until then.
    int preparedBlockSize = 0;
    lumenharp::HeldMidi heldMidi;
    // One piece of a block longer than announced: its events, from its own sample 0.
    juce::MidiBuffer pieceMidi;

    // The tree's atomic values, looked up once so that the audio thread never searches by name.
    struct ParameterValues
    {
        std::atomic<float>* velocitySensitivity;
        std::atomic<float>* dynamics;
        std::atomic<float>* timbre;
        std::atomic<float>* brightness;
        std::atomic<float>* malletHardness;
        std::atomic<float>* damping;
        std::atomic<float>* reverbMix;
        std::atomic<float>* delayTime;
        std::atomic<float>* stereoSpread;
    };
    static ParameterValues findParameterValues(juce::AudioProcessorValueTreeState& tree);
    const ParameterValues values;

    void reserveMidiStorage();
    void prepareGlides(double sampleRate);
    void resetEffectStates();
    // Every glide at the value its control holds now, as in a chain that has just started.
    void settleGlides();
    // Whether the buffer a block comes in holds every sample it claims even when there are more
    // than announced. The framework's VST3 client hands over a scratch buffer of the announced
    // size and claims the host's count, so there only the announced part may be written.
    bool longBlocksAreWhole() const noexcept;
    void processLongBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void processPiece(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void runEffectsChain(juce::AudioBuffer<float>& buffer);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LumenharpAudioProcessor)
};
