#include "support/PitchMeasurement.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumenharp::testing;

// Every bar, played through the whole instrument (voices and effects at their defaults), sounds
// at its equal-tempered pitch as measured from the audio.
class EndToEndTuning : public ::testing::TestWithParam<double>
{
};

TEST_P(EndToEndTuning, EveryBarIsWithinOneCentOfEqualTemperament)
{
    const auto rate = GetParam();
    LumenharpAudioProcessor processor;

    for (int note : { 60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81 })
    {
        const auto audio = renderNote(processor, note, 0.8f, rate, 512, 0.7);
        const auto skip = static_cast<int>(0.02 * rate); // past the mallet's contact noise
        const auto expected = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const auto measured = measureFundamentalHz(audio.left.data() + skip,
                                                   static_cast<int>(audio.left.size()) - skip, rate, expected);
        EXPECT_NEAR(centsBetween(measured, expected), 0.0, 1.0) << "note " << note << " at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleRates, EndToEndTuning, ::testing::Values(44100.0, 48000.0, 96000.0));
