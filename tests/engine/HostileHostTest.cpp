// What a careless host does to the instrument, called straight on the processor so that the
// sanitizer build runs every case: a note sent in a block of no samples, a parameter set to a
// value that is not a number, and a block longer than the host announced. The same cases through
// the framework's VST3 and LV2 clients are in the host tests.

#include "parameters/ParameterTable.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace lumenharp::testing;

namespace
{
constexpr double rate = 48000.0;
constexpr int announced = 512;
constexpr int note = 69;
constexpr float velocity = 0.8f;
// A struck bar is louder than this within its first block; silence is exactly zero.
constexpr float audiblePeak = 0.01f;

bool playsNote(const LumenharpAudioProcessor& processor, int noteNumber, bool keyDown)
{
    for (int i = 0; i < processor.synth.getNumVoices(); ++i)
    {
        const auto* voice = processor.synth.getVoice(i);
        if (voice->getCurrentlyPlayingNote() == noteNumber && voice->isKeyDown() == keyDown)
            return true;
    }
    return false;
}

bool allFinite(const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite(buffer.getSample(channel, i)))
                return false;
    return true;
}

// ---- A note in a block of no samples -------------------------------------------------------

struct EmptyBlockCase
{
    const char* name;
    bool awake; // another note already sounding, so that the chain runs
};

class NoteInEmptyBlock : public testing::TestWithParam<EmptyBlockCase>
{
};

TEST_P(NoteInEmptyBlock, SoundsAtTheStartOfTheNextBlock)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(rate, announced);
    juce::AudioBuffer<float> buffer(2, announced);
    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;

    if (GetParam().awake)
    {
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, velocity), 0);
        processor.processBlock(buffer, midi);
        midi.clear();
    }

    midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 0);
    processor.processBlock(empty, midi);
    midi.clear();
    processor.processBlock(buffer, midi);

    EXPECT_TRUE(playsNote(processor, note, true)) << "the note of the empty block is playing";
    EXPECT_GT(buffer.getMagnitude(0, announced), audiblePeak);
}

INSTANTIATE_TEST_SUITE_P(HostileHost, NoteInEmptyBlock,
                         testing::Values(EmptyBlockCase { "asleep", false }, EmptyBlockCase { "awake", true }),
                         [](const auto& info) { return std::string(info.param.name); });

// A note-on held over from an empty block comes before the next block's release of it: the
// note is released, not left ringing with its key down for ever.
TEST(HostileHost, NoteHeldFromAnEmptyBlockComesBeforeTheNextBlocksRelease)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(rate, announced);
    juce::AudioBuffer<float> buffer(2, announced);
    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;

    midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 0);
    processor.processBlock(empty, midi);
    midi.clear();
    midi.addEvent(juce::MidiMessage::noteOff(1, note), 0);
    processor.processBlock(buffer, midi);

    EXPECT_FALSE(playsNote(processor, note, true)) << "the key was lifted";
    EXPECT_FALSE(processor.keyboardState.isNoteOn(1, note));
}

// ---- A parameter set to what is not a number ------------------------------------------------

struct NonFiniteCase
{
    int parameter; // place in the parameter table
    float normalised;
    const char* valueName;
};

std::vector<NonFiniteCase> nonFiniteCases()
{
    const std::pair<float, const char*> values[] { { std::numeric_limits<float>::quiet_NaN(), "NaN" },
                                                   { std::numeric_limits<float>::infinity(), "PlusInfinity" },
                                                   { -std::numeric_limits<float>::infinity(), "MinusInfinity" } };
    std::vector<NonFiniteCase> cases;
    for (int parameter = 0; parameter < static_cast<int>(std::size(lumenharp::parameters::table)); ++parameter)
        for (const auto& [value, name] : values)
            cases.push_back({ parameter, value, name });
    return cases;
}

class NonFiniteParameter : public testing::TestWithParam<NonFiniteCase>
{
};

TEST_P(NonFiniteParameter, IsIgnoredAndTheAudioStaysFinite)
{
    const auto& info = lumenharp::parameters::table[static_cast<size_t>(GetParam().parameter)];
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(rate, announced);
    // A value off the default, so that keeping it is not the same as falling back to the default.
    const auto kept = info.minimum + 0.25f * (info.maximum - info.minimum);
    setPlainValue(processor, info.identifier, kept);
    const auto before = plainValue(processor, info.identifier);

    auto* parameter = processor.apvts.getParameter(info.identifier);
    parameter->setValueNotifyingHost(GetParam().normalised);
    EXPECT_EQ(plainValue(processor, info.identifier), before) << "the parameter keeps its value";
    EXPECT_FLOAT_EQ(parameter->getValue(), parameter->convertTo0to1(before)) << "as the host reads it back";

    // A note struck while the value is held, and the tails it leaves.
    constexpr int blocks = 30; // about a third of a second
    juce::AudioBuffer<float> buffer(2, announced);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 0);
    float peak = 0.0f;
    for (int block = 0; block < blocks; ++block)
    {
        processor.processBlock(buffer, midi);
        midi.clear();
        ASSERT_TRUE(allFinite(buffer, announced)) << info.identifier << ", block " << block;
        peak = std::max(peak, buffer.getMagnitude(0, announced));
    }
    EXPECT_GT(peak, audiblePeak) << "the note sounds";
}

INSTANTIATE_TEST_SUITE_P(HostileHost, NonFiniteParameter, testing::ValuesIn(nonFiniteCases()), [](const auto& info) {
    return std::string(lumenharp::parameters::table[static_cast<size_t>(info.param.parameter)].identifier)
           + info.param.valueName;
});

// ---- A block longer than announced ----------------------------------------------------------

constexpr int longBlock = 8 * announced;
constexpr int lateNoteSample = 3000; // in the sixth announced part of the long block

// Where the buffer holds every sample it claims (a host's own buffer, the LV2 client's), the long
// block plays exactly as the same music in blocks of the announced size.
TEST(HostileHost, LongBlockInAWholeBufferPlaysAsAnnouncedBlocksDo)
{
    LumenharpAudioProcessor pieces, announcedBlocks;
    pieces.prepareToPlay(rate, announced);
    announcedBlocks.prepareToPlay(rate, announced);

    juce::AudioBuffer<float> whole(2, longBlock);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 100);
    midi.addEvent(juce::MidiMessage::noteOn(1, 76, velocity), lateNoteSample);
    pieces.processBlock(whole, midi);

    juce::AudioBuffer<float> expected(2, longBlock);
    for (int start = 0; start < longBlock; start += announced)
    {
        juce::AudioBuffer<float> block(expected.getArrayOfWritePointers(), 2, start, announced);
        juce::MidiBuffer blockMidi;
        blockMidi.addEvents(midi, start, announced, -start);
        announcedBlocks.processBlock(block, blockMidi);
    }

    EXPECT_GT(whole.getMagnitude(0, lateNoteSample, announced), audiblePeak);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < longBlock; ++i)
            ASSERT_EQ(whole.getSample(channel, i), expected.getSample(channel, i)) << "channel " << channel
                                                                                   << ", sample " << i;
}

// The framework's VST3 client renders into a scratch buffer of the announced size while claiming
// the host's sample count. The instrument writes only the announced part, and the events after it
// sound at the start of the next block.
TEST(HostileHost, LongBlockFromTheVst3ClientWritesOnlyTheAnnouncedPart)
{
    // Created as the VST3 client creates it; the next instance is created as any other again.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
    LumenharpAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ(processor.wrapperType, juce::AudioProcessor::wrapperType_VST3);
    processor.prepareToPlay(rate, announced);

    // Marked past the announced part, to show that nothing there is touched.
    constexpr float untouched = 12345.0f;
    juce::AudioBuffer<float> claimed(2, longBlock);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill(claimed.getWritePointer(channel), untouched, longBlock);

    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 100);
    midi.addEvent(juce::MidiMessage::noteOn(1, 76, velocity), lateNoteSample);
    processor.processBlock(claimed, midi);

    EXPECT_TRUE(allFinite(claimed, announced));
    EXPECT_GT(claimed.getMagnitude(0, 0, announced), audiblePeak) << "the first note sounds in the announced part";
    for (int channel = 0; channel < 2; ++channel)
        for (int i = announced; i < longBlock; ++i)
            ASSERT_EQ(claimed.getSample(channel, i), untouched) << "channel " << channel << ", sample " << i;
    EXPECT_FALSE(playsNote(processor, 76, true)) << "the late note waits";

    juce::AudioBuffer<float> next(2, announced);
    midi.clear();
    processor.processBlock(next, midi);
    EXPECT_TRUE(playsNote(processor, 76, true)) << "the late note sounds in the next block";
    EXPECT_TRUE(allFinite(next, announced));
}
} // namespace
