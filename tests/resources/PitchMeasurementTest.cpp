#include "tests/support/PitchMeasurement.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using lumenharp::testing::centsBetween;
using lumenharp::testing::measureFundamentalHz;

constexpr double sampleRate = 44100.0;
constexpr double pi = juce::MathConstants<double>::pi;

struct Tone
{
    double hz;
    double seconds;
    double guessCents;  // how far off the caller's expected pitch is
    bool throughRoom;   // a few early reflections, then a tanh output stage
};

// A struck tone: a fundamental ringing for seconds, partials at 4x and 10x that die away fast,
// and a floor of noise 60 dB down.
std::vector<float> strike(const Tone& tone)
{
    // The fundamental's, the 4x and the 10x partials' decay times (1/e) and levels, and their
    // starting phases, like a bar's.
    const double decay[] = { 0.4, 0.07, 0.02 };
    const double level[] = { 1.0, 0.5, 0.2 };
    const double ratio[] = { 1.0, 4.0, 10.0 };
    const double phase[] = { 0.3, 1.1, 2.0 };
    // Three reflections, 11 to 42 ms late and 10 to 20 dB down, like a small room.
    const double reflectionDelay[] = { 0.0113, 0.0271, 0.0419 };
    const double reflectionGain[] = { 0.3, 0.2, 0.1 };

    const int frames = static_cast<int>(tone.seconds * sampleRate);
    auto dry = [&](double t) {
        double sum = 0.0;
        if (t >= 0.0)
            for (int k = 0; k < 3; ++k)
                sum += level[k] * std::exp(-t / decay[k]) * std::sin(2.0 * pi * ratio[k] * tone.hz * t + phase[k]);
        return sum;
    };
    std::uint32_t noise = 12345; // any seed: a fixed one keeps the test repeatable
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n)
    {
        const double t = n / sampleRate;
        double x = dry(t);
        if (tone.throughRoom)
        {
            for (int r = 0; r < 3; ++r)
                x += reflectionGain[r] * dry(t - reflectionDelay[r]);
            // Driven 6 dB into the curve, as a hot output stage would be.
            x = std::tanh(2.0 * x);
        }
        // Numerical Recipes' LCG; the top 24 bits as a uniform value of +-0.001 (-60 dB).
        noise = noise * 1664525u + 1013904223u;
        x += 0.001 * ((noise >> 8) / 8388608.0 - 1.0);
        samples[static_cast<std::size_t>(n)] = static_cast<float>(x);
    }
    return samples;
}
} // namespace

TEST(PitchMeasurement, FindsADecayingToneWithinATwentiethOfACent)
{
    const Tone tones[] = {
        { 257.1, 0.5, 0.0, false },   { 868.1, 0.5, 0.0, false },   { 257.1, 1.0, 60.0, false },
        { 868.1, 1.0, -60.0, false }, { 257.1, 0.5, 30.0, true },   { 868.1, 0.5, -30.0, true },
    };
    for (const Tone& tone : tones)
    {
        SCOPED_TRACE(testing::Message() << tone.hz << " Hz, " << tone.seconds << " s, guess off by "
                                        << tone.guessCents << " cents" << (tone.throughRoom ? ", through a room" : ""));
        const std::vector<float> samples = strike(tone);
        const double guess = tone.hz * std::exp2(tone.guessCents / 1200.0);
        const double measured = measureFundamentalHz(samples.data(), static_cast<int>(samples.size()), sampleRate, guess);
        EXPECT_NEAR(centsBetween(measured, tone.hz), 0.0, 0.05);
    }
}
