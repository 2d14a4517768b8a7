// The stages with their controls held, fast as they run, against the plain per-sample formulas
// the instrument is defined by: the same samples to the last bit, at block lengths that are not
// a multiple of anything, across the delay lines' wrap.

#include "engine/effects/DelayStage.h"
#include "engine/effects/EffectsConstants.h"
#include "engine/effects/OutputStage.h"
#include "engine/effects/Saturation.h"
#include "engine/effects/ToneStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace lumenharp;

namespace
{
namespace ec = effectsconstants;

// Bit patterns, so that a zero's sign and a NaN count as well.
std::uint32_t bitsOf(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// A stereo signal at about the mix's level, with now and then a sample far above full scale.
std::vector<float> noise(int n, unsigned seed)
{
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> level(-0.4f, 0.4f);
    std::vector<float> x(static_cast<size_t>(n));
    for (auto& v : x)
        v = level(random);
    for (size_t k = 0; k < x.size(); k += 97)
        x[k] *= 40.0f;
    // Zeros of both signs, and a stretch of silence, whose sums keep or lose the sign.
    for (size_t k = 5; k < x.size(); k += 13)
        x[k] = -0.0f;
    for (size_t k = 7; k < x.size(); k += 17)
        x[k] = 0.0f;
    for (size_t k = 300; k < std::min<size_t>(x.size(), 700); ++k)
        x[k] = k % 2 == 0 ? 0.0f : -0.0f;
    return x;
}

constexpr int blockLengths[] = { 1, 3, 37, 512, 1021, 5, 64 };

TEST(HeldStages, OutputIsTheSaturationFormulaToTheLastBit)
{
    constexpr float dynamics = 0.72f;
    output::Glide gain;
    output::prepare(gain, 48000.0);
    output::settle(gain, dynamics);
    const auto held = output::gainFor(dynamics);

    // Every size of sample the stage can meet: silence, the tiny ones it passes straight, the
    // curve, the limit and beyond.
    std::vector<float> inputs { 0.0f, -0.0f, 1.0e-30f, -3.0e-4f, 3.4e-4f, 0.5f, -0.9f, 7.0f, -1000.0f };
    for (auto x = -9.0f; x < 9.0f; x += 0.0137f)
        inputs.push_back(x);
    for (const auto length : blockLengths)
    {
        juce::AudioBuffer<float> buffer(2, length);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < length; ++k)
                buffer.setSample(ch, k, inputs[static_cast<size_t>(k * 2 + ch) % inputs.size()]);
        juce::AudioBuffer<float> before(buffer);
        output::process(buffer, gain, dynamics);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < length; ++k)
            {
                const auto x = before.getSample(ch, k);
                const auto expected = saturation::tanh(x * held * ec::saturationDrive) * ec::outputCeiling;
                ASSERT_EQ(bitsOf(buffer.getSample(ch, k)), bitsOf(expected))
                    << "input " << x << " in a block of " << length;
            }
    }
}

TEST(HeldStages, ToneIsTheTwoOnePolesToTheLastBit)
{
    constexpr double rate = 44100.0;
    constexpr float brightness = 0.74f, timbre = 0.3f;
    auto glide = tone::Glide {};
    tone::prepare(glide, rate);
    tone::settle(glide, brightness, timbre);
    tone::FilterState lowPass {}, split {};

    const auto cutoff = tone::brightnessCutoffHz(brightness, rate);
    const auto lowPassCoefficient
        = 1.0f - std::exp(-juce::MathConstants<float>::twoPi * cutoff / static_cast<float>(rate));
    const auto splitCoefficient = 1.0f - std::exp(-ec::splitAngularFrequency / static_cast<float>(rate));
    const auto weight = tone::upperWeightFor(timbre);
    float expectedLowPass[2] = {}, expectedBody[2] = {};

    const auto left = noise(4096, 1), right = noise(4096, 2);
    size_t at = 0;
    for (const auto length : blockLengths)
    {
        juce::AudioBuffer<float> buffer(2, length);
        for (int k = 0; k < length; ++k)
        {
            buffer.setSample(0, k, left[at + static_cast<size_t>(k)]);
            buffer.setSample(1, k, right[at + static_cast<size_t>(k)]);
        }
        tone::process(buffer, lowPass, split, glide, brightness, timbre, rate);
        for (int k = 0; k < length; ++k)
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto x = (ch == 0 ? left : right)[at + static_cast<size_t>(k)];
                expectedLowPass[ch] += lowPassCoefficient * (x - expectedLowPass[ch]);
                expectedBody[ch] += splitCoefficient * (expectedLowPass[ch] - expectedBody[ch]);
                const auto expected = expectedBody[ch] + weight * (expectedLowPass[ch] - expectedBody[ch]);
                ASSERT_EQ(bitsOf(buffer.getSample(ch, k)), bitsOf(expected)) << "sample " << at + size_t(k);
            }
        at += static_cast<size_t>(length);
    }
}

struct DelayCase
{
    double rate;
    float delayTimeMs;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.delayTimeMs << " ms at " << c.rate << " Hz"; }

class HeldDelay : public testing::TestWithParam<DelayCase>
{
};

// At 100 Hz the lines are 125 samples long, so the blocks cross their wrap many times: 333 ms is
// 33.3 samples, an echo read between two samples; 5 ms is below one sample, so the echo is one
// sample behind; below 1 ms it is muted while the lines run on, one sample behind as well.
TEST_P(HeldDelay, IsThePingPongFormulaToTheLastBit)
{
    const auto [rate, delayTimeMs] = GetParam();
    const auto length = delay::lineLengthFor(rate);
    std::vector<float> left(static_cast<size_t>(length)), right(left.size());
    std::vector<float> modelLeft(left.size()), modelRight(left.size());
    int writePosition = 0, modelPosition = 0;
    delay::DelaySmoother smoother;
    delay::Motion motion;
    delay::prepare(smoother, motion, rate);
    delay::settle(smoother, motion, delayTimeMs, rate, length);
    const auto setting = delay::settingFor(delayTimeMs, rate, length);
    const auto d = setting.delaySamples;
    const auto wet = setting.echoLevel;

    const auto inLeft = noise(2000, 3), inRight = noise(2000, 4);
    size_t at = 0;
    for (int round = 0; round < 3; ++round)
        for (const auto blockLength : blockLengths)
        {
            juce::AudioBuffer<float> buffer(2, blockLength);
            for (int k = 0; k < blockLength; ++k)
            {
                buffer.setSample(0, k, inLeft[(at + size_t(k)) % inLeft.size()]);
                buffer.setSample(1, k, inRight[(at + size_t(k)) % inRight.size()]);
            }
            delay::process(buffer, left, right, writePosition, smoother, motion, delayTimeMs, rate);
            for (int k = 0; k < blockLength; ++k)
            {
                auto r = static_cast<float>(modelPosition) - d;
                while (r < 0.0f)
                    r += static_cast<float>(length);
                const auto i0 = static_cast<size_t>(static_cast<int>(r) % length);
                const auto i1 = (i0 + 1) % static_cast<size_t>(length);
                const auto frac = r - std::floor(r);
                const auto echoLeft = modelLeft[i0] + frac * (modelLeft[i1] - modelLeft[i0]);
                const auto echoRight = modelRight[i0] + frac * (modelRight[i1] - modelRight[i0]);
                const auto xLeft = inLeft[(at + size_t(k)) % inLeft.size()];
                const auto xRight = inRight[(at + size_t(k)) % inRight.size()];
                modelLeft[size_t(modelPosition)] = xLeft + ec::delayFeedback * echoRight;
                modelRight[size_t(modelPosition)] = xRight + ec::delayFeedback * echoLeft;
                modelPosition = (modelPosition + 1) % length;
                ASSERT_EQ(bitsOf(buffer.getSample(0, k)), bitsOf(xLeft + wet * echoLeft))
                    << "sample " << at + size_t(k);
                ASSERT_EQ(bitsOf(buffer.getSample(1, k)), bitsOf(xRight + wet * echoRight))
                    << "sample " << at + size_t(k);
            }
            at += static_cast<size_t>(blockLength);
        }
    EXPECT_EQ(writePosition, modelPosition);
    EXPECT_EQ(left, modelLeft) << "the lines hold what the formula wrote";
    EXPECT_EQ(right, modelRight);
}

INSTANTIATE_TEST_SUITE_P(HeldStages, HeldDelay,
                         testing::Values(DelayCase { 100.0, 333.0f }, DelayCase { 100.0, 5.0f },
                                         DelayCase { 100.0, 0.0f }, DelayCase { 48000.0, 0.0f },
                                         DelayCase { 44100.0, 12.3f }));
} // namespace
