#include "tests/host/HostCallback.h"
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/support/PitchMeasurement.h"

namespace lumenharp::host
{
namespace
{
// A firm stroke (MIDI velocity 102 of 127).
constexpr float strikeVelocity = 0.8f;
// Long enough for the measurement to resolve far finer than a cent, short enough to stay in the
// loud part of a bar's ring.
constexpr double listenSeconds = 0.6;
// What a trained ear notices on a sustained tone is several cents; one cent is a tuner's needle.
constexpr double toleranceCents = 1.0;
// The reverb mix's place in the parameter list. The room plays no other pitch, but its build-up
// beside the decaying dry tone moves a spectral-peak estimate by up to a cent over so short a
// window, so the bars are measured with the room switched off.
constexpr int reverbMixIndex = 6;

using TuningTest = HostedTest;

TEST_P(TuningTest, EveryBarSoundsInEqualTemperament)
{
    const auto numSamples = static_cast<int>(listenSeconds * sessionRate);
    for (const auto note : facts::barNotes)
    {
        // A new instance per note, so that nothing of the previous one rings on.
        const auto plugin = loadPrepared();
        ASSERT_NE(plugin, nullptr);
        auto* reverbMix = findHostedParameter(*plugin, format(), reverbMixIndex);
        ASSERT_NE(reverbMix, nullptr);
        reverbMix->setValueNotifyingHost(0.0f);
        HostCallback callback(*plugin, sessionBlockSize);
        callback.noteOn(note, strikeVelocity);
        const auto mid = callback.renderMid(numSamples, sessionBlockSize);

        const auto expectedHz = facts::equalTemperedHz(note);
        const auto measuredHz = testing::measureFundamentalHz(mid.data(), numSamples, sessionRate, expectedHz);
        EXPECT_NEAR(testing::centsBetween(measuredHz, expectedHz), 0.0, toleranceCents)
            << "note " << note << ": " << measuredHz << " Hz against " << expectedHz << " Hz";
        EXPECT_TRUE(callback.output().isClean()) << callback.output();
    }
}

LUMENHARP_FOR_EACH_FORMAT(TuningTest);
} // namespace
} // namespace lumenharp::host
