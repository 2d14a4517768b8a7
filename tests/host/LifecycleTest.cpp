#include "tests/host/HostCallback.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/NotePattern.h"
#include "tests/support/PitchMeasurement.h"

namespace lumenharp::host
{
namespace
{
// A chord left ringing while the host changes something, and a note struck afterwards.
constexpr int chord[] { 60, 64, 67 };
constexpr int laterNote = 69;
constexpr float velocity = 0.8f;
// As in the tuning test: 0.6 seconds of the note, to within a cent.
constexpr double listenSeconds = 0.6;
constexpr double toleranceCents = 1.0;
// A tenth of a second of the chord before the change.
constexpr double ringSeconds = 0.1;
// The rate a session of CD-rate material starts at.
constexpr double startRate = 44100.0;

void strikeChord(HostCallback& callback)
{
    for (const auto note : chord)
        callback.noteOn(note, velocity);
}

// Strikes the later note and measures how far from equal temperament it sounds, in cents.
double centsOffOfLaterNote(HostCallback& callback, double sampleRate, int blockSize)
{
    const auto numSamples = static_cast<int>(listenSeconds * sampleRate);
    callback.noteOn(laterNote, velocity);
    const auto mid = callback.renderMid(numSamples, blockSize);
    const auto expectedHz = facts::equalTemperedHz(laterNote);
    return testing::centsBetween(testing::measureFundamentalHz(mid.data(), numSamples, sampleRate, expectedHz),
                                 expectedHz);
}

int samplesOf(double seconds, double sampleRate)
{
    return static_cast<int>(seconds * sampleRate);
}

using LifecycleTest = HostedTest;

TEST_P(LifecycleTest, PreparedAgainWithoutReleaseKeepsPlaying)
{
    struct Preparation
    {
        double sampleRate;
        int blockSize;
    };
    // Another rate and block size, the same again (hosts repeat themselves), then another rate.
    constexpr Preparation preparations[] { { 48000.0, 256 }, { 48000.0, 256 }, { 96000.0, 1024 } };

    const auto plugin = loadPrepared(startRate, largestBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, largestBlockSize);
    playSegment(callback, samplesOf(ringSeconds, startRate), sessionBlockSize);

    for (const auto& p : preparations)
    {
        plugin->prepareToPlay(p.sampleRate, p.blockSize);
        callback.restartAllocationCount();
        EXPECT_NEAR(centsOffOfLaterNote(callback, p.sampleRate, p.blockSize), 0.0, toleranceCents)
            << p.sampleRate << " Hz, blocks of " << p.blockSize;
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_EQ(callback.allocationsAfterFirstBlock(), 0);
}

TEST_P(LifecycleTest, ReleasedWhileNotesSoundThenPreparedAgainPlaysInTune)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, sessionBlockSize);
    strikeChord(callback);
    callback.renderMid(samplesOf(ringSeconds, sessionRate), sessionBlockSize);

    plugin->releaseResources();
    plugin->prepareToPlay(sessionRate, sessionBlockSize);
    callback.restartAllocationCount();
    EXPECT_NEAR(centsOffOfLaterNote(callback, sessionRate, sessionBlockSize), 0.0, toleranceCents);
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak);
    EXPECT_EQ(callback.allocationsAfterFirstBlock(), 0);
}

TEST_P(LifecycleTest, SampleRateChangedWhileNotesSoundKeepsTheTuning)
{
    // Up from 44.1 kHz to 96 kHz, then down to 22.05 kHz, each time with the chord ringing.
    constexpr double rates[] { 96000.0, 22050.0 };

    const auto plugin = loadPrepared(startRate, sessionBlockSize);
    ASSERT_NE(plugin, nullptr);
    HostCallback callback(*plugin, sessionBlockSize);
    auto previousRate = startRate;
    for (const auto rate : rates)
    {
        strikeChord(callback);
        callback.renderMid(samplesOf(ringSeconds, previousRate), sessionBlockSize);
        plugin->prepareToPlay(rate, sessionBlockSize);
        callback.restartAllocationCount();
        EXPECT_NEAR(centsOffOfLaterNote(callback, rate, sessionBlockSize), 0.0, toleranceCents) << rate << " Hz";
        previousRate = rate;
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_EQ(callback.allocationsAfterFirstBlock(), 0);
}

LUMENHARP_FOR_EACH_FORMAT(LifecycleTest);
} // namespace
} // namespace lumenharp::host
