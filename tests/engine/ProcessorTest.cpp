/*
 * Drives the whole instrument the way a host does and checks what the host gets back: parameters,
 * bus layouts, fixed answers, and audio over prepare, process and release. Each test builds its
 * own processor, so no state passes between tests, but within a test the order of calls matters,
 * since several check what one call leaves behind for the next. Besides the rendered audio, the
 * tests read the processor's public delay lines, write position, smoothed delay time and keyboard
 * state directly. Expected numbers are written out by hand, so a changed default, range or buffer
 * length has to be changed here as well.
 */
#include "parameters/Parameters.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace lumenharp::testing;

TEST(Processor, FreshInstanceHasTheDefaults)
{
    LumenharpAudioProcessor processor;
    const std::pair<const char*, float> defaults[] = {
        { "velocitySensitivity", 0.86f }, { "dynamics", 0.72f }, { "timbre", 0.5f },
        { "brightness", 0.74f },          { "malletHardness", 0.74f }, { "damping", 0.18f },
        { "reverbMix", 0.12f },           { "delayTime", 0.0f },   { "stereoSpread", 1.08f },
    };
    for (const auto& [identifier, value] : defaults)
        EXPECT_FLOAT_EQ(plainValue(processor, identifier), value) << identifier;
    EXPECT_EQ(processor.factoryPresetIndex.load(), 0);
}

// The parameter set as hosts and users see it, typed here by hand rather than read from the
// instrument's own table.
struct ParameterRow
{
    // Saved sessions and automation refer to a parameter by this identifier, and it also names the
    // generated test.
    const char* identifier;
    const char* name;
    // In plain units, not the host's 0..1; the interval is the step that values snap to.
    float minimum, maximum, interval, defaultValue;
    const char* label;
};

// A row's place is the parameter's index in the host's list, so the order counts as much as the
// contents. Adding a row also means changing the count in the test below and the range of the
// instantiation.
constexpr ParameterRow parameterRows[] = {
    { "velocitySensitivity", "Velocity Sensitivity", 0.0f, 1.0f, 0.001f, 0.86f, "" },
    { "dynamics", "Dynamics", 0.0f, 1.0f, 0.001f, 0.72f, "" },
    { "timbre", "Timbre", 0.0f, 1.0f, 0.001f, 0.5f, "" },
    { "brightness", "Brightness", 0.0f, 1.0f, 0.001f, 0.74f, "" },
    { "malletHardness", "Mallet Hardness", 0.0f, 1.0f, 0.001f, 0.74f, "" },
    { "damping", "Damping", 0.0f, 1.0f, 0.001f, 0.18f, "" },
    { "reverbMix", "Reverb Mix", 0.0f, 0.75f, 0.001f, 0.12f, "" },
    { "delayTime", "Delay Time", 0.0f, 750.0f, 1.0f, 0.0f, "ms" },
    { "stereoSpread", "Stereo Spread", 0.0f, 2.0f, 0.001f, 1.08f, "" },
};

class HostedParameter : public testing::TestWithParam<int>
{
};

TEST_P(HostedParameter, HasItsPlaceNameRangeStepLinearTravelAndDefault)
{
    const auto index = GetParam();
    const auto& row = parameterRows[index];
    LumenharpAudioProcessor processor;
    const auto& hosted = processor.getParameters();
    // Fatal on purpose: with fewer parameters the index below could run past the end of the list.
    ASSERT_EQ(hosted.size(), 9) << "nine parameters";

    // The host's list holds base-class pointers. The cast gives access to the range and the
    // conversions, and the assertion after it stops the test before a null pointer is used.
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*>(hosted[index]);
    ASSERT_NE(parameter, nullptr) << row.identifier << " is a float parameter";
    EXPECT_EQ(parameter->getParameterID(), row.identifier) << "the host's parameter at place " << index;
    // The argument is the longest text the caller has room for; 100 is more than any name here
    // needs, so nothing is cut off.
    EXPECT_EQ(parameter->getName(100), row.name) << row.identifier;
    EXPECT_EQ(parameter->getVersionHint(), 1) << row.identifier;
    EXPECT_EQ(parameter->range.start, row.minimum) << row.identifier << " minimum";
    EXPECT_EQ(parameter->range.end, row.maximum) << row.identifier << " maximum";
    EXPECT_FLOAT_EQ(parameter->range.interval, row.interval) << row.identifier << " step";
    // A skew of 1 makes the mapping from 0..1 a straight line; another value would change what
    // recorded automation plays back as.
    EXPECT_EQ(parameter->range.skew, 1.0f) << row.identifier << " travels linearly";
    EXPECT_FALSE(parameter->range.symmetricSkew) << row.identifier;
    // getDefaultValue answers in the host's 0..1, so it is converted to plain units before it is
    // compared with the row.
    EXPECT_NEAR(parameter->convertFrom0to1(hosted[index]->getDefaultValue()), row.defaultValue, 1.0e-6f)
        << row.identifier << " default";
    EXPECT_EQ(parameter->getLabel(), row.label) << row.identifier << " unit";
    EXPECT_TRUE(parameter->isAutomatable()) << row.identifier;
    EXPECT_FALSE(parameter->isMetaParameter()) << row.identifier;
    EXPECT_EQ(parameter->getCategory(), juce::AudioProcessorParameter::genericParameter) << row.identifier;

    // Half way along the host's 0..1 travel is half way along the range: the travel is linear.
    EXPECT_NEAR(parameter->convertFrom0to1(0.5f), 0.5f * (row.minimum + row.maximum), row.interval)
        << row.identifier << " middle of the travel";
}

// The end of Range is excluded, so the indices are 0 to 8, one for each row.
INSTANTIATE_TEST_SUITE_P(Processor, HostedParameter, testing::Range(0, 9), [](const testing::TestParamInfo<int>& info) {
    return std::string(parameterRows[info.param].identifier);
});

TEST(Processor, ValuesAreLimitedToTheRangeAndSnappedToTheInterval)
{
    LumenharpAudioProcessor processor;
    // Each row is identifier, value asked for, value expected. Out-of-range values stop at the
    // nearer end (0.9 becomes 0.75, -1 becomes 0), and values inside go to the nearest step: 333.4
    // with a step of 1 becomes 333, and 0.12345 with a step of 0.001 becomes 0.123.
    const std::tuple<const char*, float, float> cases[] = {
        { "reverbMix", 0.9f, 0.75f }, { "stereoSpread", 2.5f, 2.0f }, { "delayTime", 333.4f, 333.0f },
        { "damping", -1.0f, 0.0f },   { "timbre", 0.12345f, 0.123f }, { "delayTime", 1000.0f, 750.0f },
    };
    for (const auto& [identifier, asked, expected] : cases)
    {
        setPlainValue(processor, identifier, asked);
        EXPECT_NEAR(plainValue(processor, identifier), expected, 1.0e-5f) << identifier << " " << asked;
    }
}

TEST(Processor, OnlyAStereoMainOutputIsAccepted)
{
    LumenharpAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    // The default-constructed Set is the empty layout, meaning no channels. The first three rows
    // change only the input beside a stereo output and are all accepted, so the input must not
    // affect the answer.
    const std::tuple<Set, Set, bool> layouts[] = {
        { Set(), Set::stereo(), true },          { Set::mono(), Set::stereo(), true },
        { Set::create5point1(), Set::stereo(), true }, { Set(), Set::mono(), false },
        { Set(), Set::create5point1(), false },  { Set(), Set::disabled(), false },
        { Set::stereo(), Set::quadraphonic(), false },
    };
    for (const auto& [input, output, accepted] : layouts)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(input);
        layout.outputBuses.add(output);
        // This asks the processor's own rule directly. The call further down goes through JUCE's
        // wrapper, which first requires the number of buses to match the processor's, so a layout
        // with an input bus would be refused there whatever its output.
        EXPECT_EQ(processor.isBusesLayoutSupported(layout), accepted)
            << input.getDescription() << " -> " << output.getDescription();

        // What a host can actually ask for: the output alone, since the instrument has no input bus.
        juce::AudioProcessor::BusesLayout outputOnly;
        outputOnly.outputBuses.add(output);
        EXPECT_EQ(processor.checkBusesLayoutSupported(outputOnly), output == Set::stereo());
    }
    EXPECT_EQ(processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ(processor.getTotalNumOutputChannels(), 2);
    // The first argument picks the direction: false means the output side.
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
}

TEST(Processor, HostFacingAnswers)
{
    LumenharpAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Lumenharp");
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_EQ(processor.getTailLengthSeconds(), 5.0);
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_FALSE(processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ(processor.getLatencySamples(), 0);

    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getProgramName(0), "");
    const auto before = plainValue(processor, "damping");
    // There is a single program, so 5 is out of range. Choosing it and renaming program 0 must
    // both have no effect: the index stays 0, the name stays empty and no parameter moves.
    processor.setCurrentProgram(5);
    processor.changeProgramName(0, "renamed");
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "");
    EXPECT_EQ(plainValue(processor, "damping"), before);
}

TEST(Processor, PrepareSizesAndClearsTheDelayLines)
{
    LumenharpAudioProcessor processor;
    // Each row is sample rate, line length and glide length, both in samples. The line is 1.25 s
    // long (44100 * 1.25 = 55125), which leaves room beyond the longest delay of 750 ms. The glide
    // is 35 ms rounded down: 44100 * 0.035 = 1543.5 gives 1543. The 1 Hz row covers the small end,
    // where the line still has 2 samples and the glide has none.
    const std::tuple<double, size_t, int> rates[] = {
        { 44100.0, 55125, 1543 }, { 48000.0, 60000, 1680 }, { 96000.0, 120000, 3360 }, { 1.0, 2, 0 },
    };
    for (const auto& [rate, lineLength, glide] : rates)
    {
        processor.prepareToPlay(rate, 512);
        EXPECT_EQ(processor.delayBufferLeft.size(), lineLength);
        EXPECT_EQ(processor.delayBufferRight.size(), lineLength);
        EXPECT_EQ(processor.delayWritePosition, 0);
        // The same processor is prepared again for each rate, so from the second row on this also
        // proves that preparing drops the target of 100 left by the row before.
        EXPECT_EQ(processor.delayTimeSmoothed.getCurrentValue(), 1.0f);
        EXPECT_FALSE(processor.delayTimeSmoothed.isSmoothing());

        // The glide reaches a new delay after exactly the ramp length.
        processor.delayTimeSmoothed.setTargetValue(100.0f);
        int steps = 0;
        // The bound lets the count reach one more than expected, so a glide that is too long or
        // never ends fails the comparison instead of hanging the test. At 1 Hz the ramp has no
        // steps, the target is taken at once and the loop does not run.
        while (processor.delayTimeSmoothed.isSmoothing() && steps <= glide)
        {
            processor.delayTimeSmoothed.getNextValue();
            ++steps;
        }
        EXPECT_EQ(steps, glide) << rate;
    }
}

TEST(Processor, PreparingAgainAfterPlayingLeavesCleanLines)
{
    LumenharpAudioProcessor processor;
    // A delay time above its default of 0 is set so that the echo has something in its line to be
    // cleared.
    setPlainValue(processor, "delayTime", 100.0f);
    renderNote(processor, 69, 1.0f, 44100.0, 512, 0.5);

    const auto isZero = [](const std::vector<float>& line) {
        return std::all_of(line.begin(), line.end(), [](float x) { return x == 0.0f; });
    };
    // Without this check the test would pass on lines that had never been written to.
    ASSERT_FALSE(isZero(processor.delayBufferLeft)) << "the echo was running";

    processor.releaseResources();
    // Releasing zeroes the lines but keeps their length for the 44100 Hz rate.
    EXPECT_EQ(processor.delayBufferLeft.size(), 55125u);
    EXPECT_TRUE(isZero(processor.delayBufferLeft));
    EXPECT_TRUE(isZero(processor.delayBufferRight));
    EXPECT_EQ(processor.delayWritePosition, 0);

    // Fills the line again, so that the zeros found next are the work of prepareToPlay and not
    // left over from the release.
    renderNote(processor, 69, 1.0f, 44100.0, 512, 0.5);
    processor.prepareToPlay(48000.0, 64);
    EXPECT_EQ(processor.delayBufferLeft.size(), 60000u);
    EXPECT_TRUE(isZero(processor.delayBufferLeft));
    EXPECT_EQ(processor.delayWritePosition, 0);
}

TEST(Processor, WithoutNotesTheOutputIsSilentWhateverTheHostPassedIn)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        for (int k = 0; k < 256; ++k)
            buffer.setSample(k % 2, k, 0.7f); // stale contents from the host
        // The 0.7 samples alternate between the channels, so both hold sound when the block
        // arrives. Output that was added to the buffer instead of replacing it would show up here,
        // and four blocks give anything that leaked into the echo or reverb time to come out. The
        // comparison is with exact zero, so even a tiny residue fails.
        processor.processBlock(buffer, midi);
        EXPECT_EQ(buffer.getMagnitude(0, 256), 0.0f);
    }
}

// A host that sends a block before preparing gets no echo (the lines are not there yet) and no
// broken numbers; once it prepares, notes sound as usual: nothing from that first block lingers.
TEST(Processor, BlockBeforePrepareLeavesTheInstrumentPlayable)
{
    LumenharpAudioProcessor processor;
    juce::AudioBuffer<float> buffer(2, 128);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.processBlock(buffer, midi);
    // Empty lines are the state that processBlock has to cope with here: any echo access would be
    // out of bounds.
    EXPECT_TRUE(processor.delayBufferLeft.empty());
    for (int ch = 0; ch < 2; ++ch)
        for (int k = 0; k < 128; ++k)
            ASSERT_TRUE(std::isfinite(buffer.getSample(ch, k))) << "sample " << k << " before preparing";

    const auto audio = renderNote(processor, 67, 1.0f, 48000.0, 128, 0.2);
    float peak = 0.0f;
    for (const auto x : audio.left)
    {
        // This has to come before the peak is updated: std::max(peak, NaN) returns peak, so a NaN
        // would otherwise slip through unseen.
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.1f) << "a note struck after preparing sounds";
}

TEST(Processor, BarsStruckBetweenBlocksSoundInTheNextBlockInOrder)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);

    // These strikes go straight to the keyboard state, as on-screen keys would, and not through
    // the host's MIDI.
    processor.keyboardState.noteOn(1, 62, 0.92f);
    processor.keyboardState.noteOn(1, 67, 0.92f);
    midi.clear();
    processor.processBlock(buffer, midi);

    EXPECT_GT(buffer.getMagnitude(0, 512), 0.01f);
    std::vector<int> notes;
    // The buffer went in empty, so the note-ons found in it were put there by processBlock from
    // the keyboard state.
    for (const auto event : midi)
        if (event.getMessage().isNoteOn())
            notes.push_back(event.getMessage().getNoteNumber());
    EXPECT_EQ(notes, (std::vector<int> { 62, 67 }));

    // Host notes mark the keyboard, and all-notes-off lifts every key of its channel.
    midi.clear();
    midi.addEvent(juce::MidiMessage::noteOn(1, 72, 0.5f), 10);
    processor.processBlock(buffer, midi);
    EXPECT_TRUE(processor.keyboardState.isNoteOn(1, 72));
    midi.clear();
    midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    processor.processBlock(buffer, midi);
    // Bar 62 was struck from the keyboard and 72 by the host; one all-notes-off must lift both.
    // The mask 0xffff covers all 16 channels.
    EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xffff, 62) || processor.keyboardState.isNoteOn(1, 72));
}

TEST(Processor, EmptyBlockKeepsStruckBarsForTheNextBlock)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> empty(2, 0);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;

    processor.keyboardState.noteOn(1, 69, 0.92f);
    // A block with no samples must neither move the write position nor use up the waiting strike,
    // or the bar would be lost without a sound.
    processor.processBlock(empty, midi);
    EXPECT_EQ(processor.delayWritePosition, 0);

    processor.processBlock(buffer, midi);
    // No further note is struck after the empty block, so the sound can only come from the earlier
    // strike.
    EXPECT_GT(buffer.getMagnitude(0, 512), 0.01f);
}
