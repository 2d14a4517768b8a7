#include "tests/host/HostCallback.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/NotePattern.h"
#include "tests/support/PitchMeasurement.h"

#include <random>

namespace lumenharp::host
{
namespace
{
// Three of the largest blocks: every block size gets several blocks, strikes and releases.
constexpr int segmentSamples = 3 * largestBlockSize;

using ProcessingTest = HostedTest;

TEST_P(ProcessingTest, EverySampleRateAndBlockSizeGivesCleanOutput)
{
    for (const auto rate : sampleRates)
    {
        // Prepared for the largest block, as hosts announce the most they will ask for.
        const auto plugin = loadPrepared(rate, largestBlockSize);
        ASSERT_NE(plugin, nullptr);
        HostCallback callback(*plugin, largestBlockSize);
        for (const auto blockSize : blockSizes)
        {
            playSegment(callback, segmentSamples, blockSize);
            const auto output = callback.takeOutput();
            EXPECT_TRUE(output.isClean()) << rate << " Hz, blocks of " << blockSize << ": " << output;
            EXPECT_GT(output.peak, audiblePeak) << rate << " Hz, blocks of " << blockSize << ": silent";
        }
    }
}

TEST_P(ProcessingTest, BlockSizesVaryingWithinOneRunGiveCleanOutput)
{
    // Hosts split blocks at automation points and loop ends, so sizes change from block to block.
    // Two dozen segments of random length give some hundreds of blocks of random sizes; the
    // seed is arbitrary and fixed so that every run is the same.
    constexpr int numSegments = 24;
    constexpr unsigned seed = 20240611;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(1, largestBlockSize);

    const auto plugin = loadPrepared(sessionRate, largestBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, largestBlockSize);
    for (int segment = 0; segment < numSegments; ++segment)
    {
        const auto blockSize = size(random);
        playSegment(callback, blockSize + size(random), blockSize);
        // The block after a segment is cut anew as well.
        callback.process(size(random));
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak);
}

TEST_P(ProcessingTest, BlocksLongerThanAnnouncedStillPlayInTune)
{
    if (! traits().toleratesLongerBlocks)
        GTEST_SKIP() << "VST3 forbids blocks above the announced maximum, and the framework's VST3 wrapper does "
                        "not check: it would render past the end of its scratch buffer";

    // Announced as the session's block, processed in blocks four times as long.
    constexpr int announced = sessionBlockSize;
    constexpr int processed = 4 * announced;
    // A4 struck firmly, listened to and judged as in the tuning test: 0.6 seconds, one cent.
    constexpr int note = 69;
    constexpr float velocity = 0.8f;
    constexpr double toleranceCents = 1.0;
    const auto numSamples = static_cast<int>(0.6 * sessionRate);

    const auto plugin = loadPrepared(sessionRate, announced);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, processed);
    callback.noteOn(note, velocity);
    const auto mid = callback.renderMid(numSamples, processed);

    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    const auto expectedHz = facts::equalTemperedHz(note);
    const auto measuredHz = testing::measureFundamentalHz(mid.data(), numSamples, sessionRate, expectedHz);
    EXPECT_NEAR(testing::centsBetween(measuredHz, expectedHz), 0.0, toleranceCents) << measuredHz << " Hz";
}

LUMENHARP_FOR_EACH_FORMAT(ProcessingTest);
} // namespace
} // namespace lumenharp::host
