// A careless host, through the framework's VST3 and LV2 clients: what it sends that it should
// not (notes in blocks of no samples, parameter values that are not numbers, blocks longer than
// it announced), and what it does that it may (sizes changing every block, rates from 8000 to
// 384000 Hz, resets while notes sound, thousands of parameter changes a block, notes struck as
// the instrument falls asleep in silence). A user hears every note, and nothing broken.

#include "tests/host/HostCallback.h"
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/NotePattern.h"
#include "tests/host/SessionValues.h"
#include "tests/host/StateBlocks.h"
#include "tests/support/PitchMeasurement.h"

#include <cmath>
#include <limits>
#include <random>

namespace lumenharp::host
{
namespace
{
constexpr int note = 69;
constexpr float velocity = 0.8f;

int samplesOf(double seconds, double sampleRate)
{
    return static_cast<int>(seconds * sampleRate);
}

using HostileHostTest = HostedTest;

// ---- What a host should not send ------------------------------------------------------------

// VST3 hosts may call process with no samples to deliver events and parameter changes.
TEST_P(HostileHostTest, NoteInABlockOfNoSamplesSoundsInTheNextBlock)
{
    struct Case
    {
        const char* name;
        bool awake; // another note's tails still running, so that the chain is awake
    };
    for (const auto& [name, awake] : { Case { "asleep", false }, Case { "awake", true } })
    {
        const auto plugin = loadPrepared();
        ASSERT_NE(plugin, nullptr);
        HostCallback callback(*plugin, sessionBlockSize);
        if (awake)
        {
            callback.noteOn(60, velocity);
            callback.renderMid(samplesOf(0.1, sessionRate), sessionBlockSize);
            callback.noteOff(60);
            callback.renderMid(samplesOf(1.0, sessionRate), sessionBlockSize);
        }
        // What sounds in a block just before.
        callback.takeOutput();
        callback.process(sessionBlockSize);
        const auto before = callback.takeOutput();

        callback.noteOn(note, velocity);
        callback.process(0);
        callback.process(sessionBlockSize);
        const auto after = callback.takeOutput();

        EXPECT_TRUE(after.isClean()) << name << ": " << after;
        EXPECT_GT(after.peak, audiblePeak) << name << ": the note sounds";
        EXPECT_GT(after.peak, 4.0f * before.peak) << name << ": above what was sounding";
    }
}

TEST_P(HostileHostTest, ParameterSetToNaNKeepsItsValueAndTheAudioClean)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    setSessionValues(*plugin, format());
    const auto hosted = findHostedParameters(*plugin, format());
    HostCallback callback(*plugin, sessionBlockSize);

    for (int index = 0; index < facts::numParameters; ++index)
    {
        const auto* identifier = facts::parameters[static_cast<size_t>(index)].identifier;
        ASSERT_NE(hosted[static_cast<size_t>(index)], nullptr) << identifier;
        hosted[static_cast<size_t>(index)]->setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());

        callback.noteOn(note, velocity);
        callback.renderMid(samplesOf(0.15, sessionRate), sessionBlockSize);
        const auto output = callback.takeOutput();
        EXPECT_TRUE(output.isClean()) << identifier << " set to NaN: " << output;
        EXPECT_GT(output.peak, audiblePeak) << identifier << " set to NaN: the note sounds";

        const auto xml = stateblocks::xmlOf(stateblocks::instrumentBlock(format(), stateblocks::save(*plugin)));
        ASSERT_NE(xml, nullptr);
        EXPECT_NEAR(stateblocks::parameterValues(*xml)[identifier], sessionValues[static_cast<size_t>(index)],
                    valueTolerance(index))
            << identifier << " keeps the value it had";
    }
}

// A host that announces 512 samples and brings 4096. The framework's LV2 client grows its buffer
// and the instrument plays the block in announced pieces; its VST3 client renders into a scratch
// buffer of the announced size, of which the instrument writes only that size (what the client
// itself copies out past it is beyond the instrument's reach, so it is not judged here). Either
// way the instance comes through whole: blocks of the announced size afterwards play in tune, and
// it is deleted without harm.
TEST_P(HostileHostTest, BlocksLongerThanAnnouncedLeaveTheInstanceWhole)
{
    constexpr int processed = 8 * sessionBlockSize;
    constexpr double toleranceCents = 1.0;
    const auto numSamples = samplesOf(0.6, sessionRate);

    const auto plugin = loadPrepared(sessionRate, sessionBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, processed);
    callback.noteOn(60, velocity);
    callback.noteOn(72, velocity, 3000);
    callback.renderMid(samplesOf(0.3, sessionRate), processed);
    const auto longBlocks = callback.takeOutput();
    if (traits().toleratesLongerBlocks)
        EXPECT_TRUE(longBlocks.isClean()) << longBlocks;

    callback.noteOn(note, velocity);
    const auto mid = callback.renderMid(numSamples, sessionBlockSize);
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    const auto expectedHz = facts::equalTemperedHz(note);
    const auto measuredHz = testing::measureFundamentalHz(mid.data(), numSamples, sessionRate, expectedHz);
    EXPECT_NEAR(testing::centsBetween(measuredHz, expectedHz), 0.0, toleranceCents) << measuredHz << " Hz";
}

// ---- What a host may do ---------------------------------------------------------------------

// Sizes changing every call, the empty block among them, with notes struck and released.
TEST_P(HostileHostTest, BlockSizesChangingEveryCallIncludingEmptyOnes)
{
    constexpr int sizes[] { 1, 3, 17, 511, largestBlockSize, 0 };
    constexpr int rounds = 12;

    const auto plugin = loadPrepared(sessionRate, largestBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, largestBlockSize);
    for (int round = 0; round < rounds; ++round)
    {
        const auto struck = 48 + 3 * round;
        callback.noteOn(struck, velocity);
        for (const auto size : sizes)
        {
            if (size == 17)
                callback.noteOff(struck - 3);
            callback.process(size);
        }
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak);
}

// One instance prepared again and again, from the lowest rate an interface offers to the highest.
TEST_P(HostileHostTest, RatesFrom8000To384000HzOnOneInstance)
{
    constexpr double rates[] { 8000.0, 384000.0, 44100.0, 8000.0, 384000.0 };
    const auto plugin = loadPrepared(rates[0], sessionBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, sessionBlockSize);
    for (const auto rate : rates)
    {
        plugin->releaseResources();
        plugin->prepareToPlay(rate, sessionBlockSize);
        playSegment(callback, samplesOf(0.1, rate), sessionBlockSize);
        const auto output = callback.takeOutput();
        EXPECT_TRUE(output.isClean()) << rate << " Hz: " << output;
        EXPECT_GT(output.peak, audiblePeak) << rate << " Hz";
    }
}

// Hosts reset an instance when the transport jumps, with notes still sounding.
TEST_P(HostileHostTest, ResetWhileNotesSoundThenPlaysOn)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, sessionBlockSize);
    for (int time = 0; time < 3; ++time)
    {
        callback.noteOn(60, velocity);
        callback.noteOn(67, velocity);
        callback.renderMid(samplesOf(0.05, sessionRate), sessionBlockSize);
        plugin->reset();
    }
    callback.takeOutput();
    callback.noteOn(note, velocity);
    callback.renderMid(samplesOf(0.1, sessionRate), sessionBlockSize);
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak) << "a note after the resets sounds";
}

// Ten thousand changes before each block, every parameter to anywhere in its range.
TEST_P(HostileHostTest, ParameterStormOfTenThousandChangesABlock)
{
    constexpr int changesPerBlock = 10000;
    constexpr int blocks = 12;
    constexpr unsigned seed = 20270102; // arbitrary and fixed, so every run is the same

    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    const auto hosted = findHostedParameters(*plugin, format());
    for (const auto* parameter : hosted)
        ASSERT_NE(parameter, nullptr);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> normalised(0.0f, 1.0f);
    std::uniform_int_distribution<size_t> which(0, hosted.size() - 1);

    HostCallback callback(*plugin, sessionBlockSize);
    for (int block = 0; block < blocks; ++block)
    {
        for (int i = 0; i < changesPerBlock; ++i)
            hosted[which(random)]->setValueNotifyingHost(normalised(random));
        if (block % 4 == 0)
            callback.noteOn(60 + block, velocity);
        callback.process(sessionBlockSize);
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak);
}

// Once the tails die the instrument sleeps and writes exact zeros; a note struck in the very next
// millisecond wakes it, and another a millisecond later joins it.
TEST_P(HostileHostTest, NotesStruckAsTheInstrumentFallsAsleepAndWakes)
{
    const auto millisecond = samplesOf(0.001, sessionRate);
    const auto longestWait = samplesOf(20.0, sessionRate);

    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, sessionBlockSize);
    callback.noteOn(60, velocity);
    callback.renderMid(samplesOf(0.05, sessionRate), sessionBlockSize);
    callback.noteOff(60);

    // A millisecond at a time until one is exact silence: the instrument is asleep.
    int waited = 0;
    for (; waited < longestWait; waited += millisecond)
    {
        callback.takeOutput();
        callback.process(millisecond);
        if (callback.output().peak == 0.0f)
            break;
    }
    ASSERT_LT(waited, longestWait) << "the tails died";

    callback.noteOn(note, velocity);
    callback.process(millisecond);
    callback.noteOn(note + 7, velocity);
    callback.renderMid(samplesOf(0.1, sessionRate), millisecond);
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak) << "the notes struck as it fell asleep sound";
}

LUMENHARP_FOR_EACH_FORMAT(HostileHostTest);
} // namespace
} // namespace lumenharp::host
