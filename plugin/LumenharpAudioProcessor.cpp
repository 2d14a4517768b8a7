#include "plugin/LumenharpAudioProcessor.h"

#include "editor/LumenharpAudioProcessorEditor.h"
#include "parameters/Parameters.h"
#include "engine/SavedState.h"
#include "engine/effects/ReverbStage.h"
#include "voice/VoiceConstants.h"

namespace
{
// The instrument's note tails (decay, release, echoes and reverb) fit well inside 5 seconds.
constexpr double tailSeconds = 5.0;
// Room for the events of one piece of an over-long block: about eighteen hundred three-byte events
// (nine bytes each with their time and size).
constexpr int pieceMidiBytes = 16384;
// Making the concert range's bars takes some three seconds on one core; a render waits ten times
// that at most before it plays on with whichever are made.
constexpr int concertBarsWaitMilliseconds = 30000;
} // namespace

LumenharpAudioProcessor::LumenharpAudioProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      apvts(*this, nullptr, "LumenharpState", createParameterLayout()),
      values(findParameterValues(apvts))
{
    prepareGlides(currentSampleRate); // a host that processes before preparing still gets glides
    reserveMidiStorage();
}

void LumenharpAudioProcessor::reserveMidiStorage()
{
    heldMidi.reserve();
    pieceMidi.ensureSize(pieceMidiBytes);
}

LumenharpAudioProcessor::~LumenharpAudioProcessor()
{
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && ! juce::MessageManager::existsAndIsCurrentThread())
        teardownLock.emplace();
}

juce::AudioProcessorValueTreeState::ParameterLayout LumenharpAudioProcessor::createParameterLayout()
{
    return lumenharp::parameters::createParameterLayout();
}

LumenharpAudioProcessor::ParameterValues
LumenharpAudioProcessor::findParameterValues(juce::AudioProcessorValueTreeState& tree)
{
    namespace id = lumenharp::parameters;
    return { tree.getRawParameterValue(id::velocitySensitivity), tree.getRawParameterValue(id::dynamics),
             tree.getRawParameterValue(id::timbre),              tree.getRawParameterValue(id::brightness),
             tree.getRawParameterValue(id::malletHardness),      tree.getRawParameterValue(id::damping),
             tree.getRawParameterValue(id::reverbMix),           tree.getRawParameterValue(id::delayTime),
             tree.getRawParameterValue(id::stereoSpread) };
}

const juce::String LumenharpAudioProcessor::getName() const { return "Lumenharp"; }

void LumenharpAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    currentSampleRate = sampleRate;
    preparedBlockSize = juce::jmax(0, maximumExpectedSamplesPerBlock);
    reserveMidiStorage();
    synth.setCurrentPlaybackSampleRate(sampleRate);
    synth.restartTakes();
    reverb.setSampleRate(sampleRate);

    const auto lineLength = static_cast<size_t>(lumenharp::delay::lineLengthFor(sampleRate));
    delayBufferLeft.assign(lineLength, 0.0f);
    delayBufferRight.assign(lineLength, 0.0f);

    prepareGlides(sampleRate);

    resetEffectStates();
    settleGlides();

    // A render off line runs faster than the bank's thread makes the concert range's bars: it
    // waits for all of them here, so that every note plays its own bar and every run sounds the
    // same.
    if (isNonRealtime() && synth.playingOptions.get(lumenharp::playing::Option::range) == lumenharp::voiceconstants::concertRange)
        synth.concertBank->waitUntilComplete(concertBarsWaitMilliseconds);
}

void LumenharpAudioProcessor::releaseResources()
{
    resetEffectStates();
}

void LumenharpAudioProcessor::prepareGlides(double sampleRate)
{
    lumenharp::tone::prepare(toneGlide, sampleRate);
    lumenharp::delay::prepare(delayTimeSmoothed, delayMotion, sampleRate);
    lumenharp::width::prepare(sideGain, sampleRate);
    lumenharp::output::prepare(outputGain, sampleRate);
}

void LumenharpAudioProcessor::resetEffectStates()
{
    brightnessState = {};
    splitState = {};
    std::fill(delayBufferLeft.begin(), delayBufferLeft.end(), 0.0f);
    std::fill(delayBufferRight.begin(), delayBufferRight.end(), 0.0f);
    delayWritePosition = 0;
    reverb.reset();
    silenceWatch.asleep = true;
    silenceWatch.quietSamples = 0;
}

void LumenharpAudioProcessor::settleGlides()
{
    lumenharp::tone::settle(toneGlide, values.brightness->load(), values.timbre->load());
    lumenharp::delay::settle(delayTimeSmoothed, delayMotion, values.delayTime->load(), currentSampleRate,
                             static_cast<int>(delayBufferLeft.size()));
    lumenharp::reverb::settle(reverb, values.damping->load(), values.reverbMix->load(), values.stereoSpread->load());
    lumenharp::width::settle(sideGain, values.stereoSpread->load());
    lumenharp::output::settle(outputGain, values.dynamics->load());
}

void LumenharpAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();

    // A block without samples plays nothing, but its events are notes the host has sent: they
    // sound at the start of the next block. Queued editor notes wait on the keyboard state.
    if (n <= 0)
    {
        heldMidi.hold(midi, 0);
        return;
    }

    auto& events = heldMidi.isEmpty() ? midi : heldMidi.releaseAheadOf(midi);

    if (preparedBlockSize > 0 && n > preparedBlockSize)
        processLongBlock(buffer, events);
    else
        processPiece(buffer, events);
}

bool LumenharpAudioProcessor::longBlocksAreWhole() const noexcept
{
    return wrapperType != wrapperType_VST3;
}

// A host that brings more samples than it announced. Where the buffer is whole, the block is
// played in pieces of the announced size, each with its own events; where only the announced
// part is real, that part is played and the events after it wait for the next block.
void LumenharpAudioProcessor::processLongBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto n = longBlocksAreWhole() ? buffer.getNumSamples() : preparedBlockSize;

    for (int start = 0; start < n; start += preparedBlockSize)
    {
        const auto length = juce::jmin(preparedBlockSize, n - start);
        const auto isLast = start + length >= buffer.getNumSamples();
        juce::AudioBuffer<float> piece(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

        // The last piece also takes the events that lie past the block, as a block of its own would.
        pieceMidi.clear();
        pieceMidi.addEvents(midi, start, isLast ? -1 : length, -start);
        processPiece(piece, pieceMidi);
    }

    if (n < buffer.getNumSamples())
        heldMidi.hold(midi, n);
}

void LumenharpAudioProcessor::processPiece(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto n = buffer.getNumSamples();
    buffer.clear();

    keyboardState.processNextMidiBuffer(midi, 0, n, true);

    auto& shared = synth.voiceParameters;
    shared.velocitySensitivity.store(values.velocitySensitivity->load());
    shared.dynamics.store(values.dynamics->load());
    shared.malletHardness.store(values.malletHardness->load());
    shared.damping.store(values.damping->load());

    // Asleep in silence: the buffer stays exact zeros and nothing runs until MIDI arrives, and the
    // chain only wakes for MIDI that sounds (a stream of controllers or clock leaves it asleep).
    // Woken, it is a fresh chain: cleared when it went to sleep, its glides settled now.
    const auto wasAsleep = silenceWatch.asleep;
    if (wasAsleep && midi.isEmpty() && ! synth.isSounding())
        return;

    synth.renderNextBlock(buffer, midi, 0, n);

    if (wasAsleep)
    {
        if (! synth.isSounding() && lumenharp::silence::isExactSilence(buffer))
            return;
        settleGlides();
        silenceWatch.asleep = false;
    }

    runEffectsChain(buffer);

    if (lumenharp::silence::tailsHaveDied(silenceWatch, n, synth.isSounding(),
                                          lumenharp::silence::tailSamples(values.delayTime->load(), currentSampleRate)))
        resetEffectStates();
}

void LumenharpAudioProcessor::runEffectsChain(juce::AudioBuffer<float>& buffer)
{
    lumenharp::tone::process(buffer, brightnessState, splitState, toneGlide, values.brightness->load(),
                             values.timbre->load(), currentSampleRate);

    if (! delayBufferLeft.empty())
        lumenharp::delay::process(buffer, delayBufferLeft, delayBufferRight, delayWritePosition, delayTimeSmoothed,
                                  delayMotion, values.delayTime->load(), currentSampleRate);

    lumenharp::reverb::process(reverb, buffer, values.damping->load(), values.reverbMix->load(),
                               values.stereoSpread->load());
    lumenharp::width::process(buffer, sideGain, values.stereoSpread->load());
    lumenharp::output::process(buffer, outputGain, values.dynamics->load());
}

double LumenharpAudioProcessor::getTailLengthSeconds() const { return tailSeconds; }
bool LumenharpAudioProcessor::acceptsMidi() const { return true; }
bool LumenharpAudioProcessor::producesMidi() const { return false; }
bool LumenharpAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* LumenharpAudioProcessor::createEditor()
{
    return new LumenharpAudioProcessorEditor(*this);
}

bool LumenharpAudioProcessor::hasEditor() const { return true; }

// The factory presets live in the editor; hosts see one unnamed program. A VST3 host lists it in
// a program list, where an entry without a name shows blank and fails Steinberg's validator, so
// there the program carries the instrument's name.
int LumenharpAudioProcessor::getNumPrograms() { return 1; }
int LumenharpAudioProcessor::getCurrentProgram() { return 0; }
void LumenharpAudioProcessor::setCurrentProgram(int) {}
const juce::String LumenharpAudioProcessor::getProgramName(int)
{
    return wrapperType == wrapperType_VST3 ? getName() : juce::String();
}
void LumenharpAudioProcessor::changeProgramName(int, const juce::String&) {}

void LumenharpAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    lumenharp::savedstate::write(apvts, factoryPresetIndex, synth.playingOptions, destData, &synth.sharedTuning);
}

void LumenharpAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    lumenharp::savedstate::restore(apvts, factoryPresetIndex, synth.playingOptions, data, sizeInBytes,
                                   &synth.sharedTuning);
}

bool LumenharpAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

// The framework's plug-in client creates every instance through this function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LumenharpAudioProcessor();
}
