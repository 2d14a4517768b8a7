// The built-in demo, rendered as a user renders it, is as loud as a mixed track leaves room for.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "tests/support/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace lumenharp::test
{
namespace
{
TEST(DemoLoudness, LiesBetweenBroadcastAndStreamingLevels)
{
    const auto folder = freshTestFolder();
    // The default rate, 48 kHz, which the loudness measurement's filters are made for.
    const auto run = runRenderTool(folder, { "-o", "demo.wav" });
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const auto wav = readWav(folder.getChildFile("demo.wav"));
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->sampleRate, 48000.0);
    const auto frames = static_cast<std::size_t>(wav->samples.getNumSamples());
    const std::vector<float> left(wav->samples.getReadPointer(0), wav->samples.getReadPointer(0) + frames);
    const std::vector<float> right(wav->samples.getReadPointer(1), wav->samples.getReadPointer(1) + frames);
    const double lufs = lumenharp::testing::integratedLoudness(left, right);
    // EBU R 128's -23 LUFS at the quiet end, the streaming services' -14 LUFS at the loud end.
    EXPECT_GE(lufs, -23.0);
    EXPECT_LE(lufs, -14.0);
    std::cout << "demo: " << lufs << " LUFS\n";
}

// The recommendation's own calibration: a 0 dBFS sine at 1 kHz, which K-weighting passes at very
// nearly 0 dB, reads -3.01 LUFS in one channel of two.
TEST(DemoLoudness, MeasuresAFullScaleSineAsTheRecommendationDoes)
{
    constexpr double rate = 48000.0;
    std::vector<float> sine(static_cast<std::size_t>(rate * 2.0));
    for (std::size_t n = 0; n < sine.size(); ++n)
        sine[n] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * 1000.0 * static_cast<double>(n) / rate));
    const std::vector<float> silence(sine.size(), 0.0f);
    EXPECT_NEAR(lumenharp::testing::integratedLoudness(sine, silence), -3.01, 0.05);
}
} // namespace
} // namespace lumenharp::test
