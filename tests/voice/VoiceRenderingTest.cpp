// The voice's chunked, vectorised render against the plain sample-by-sample formulas of a note:
// linear interpolation, one-pole low-pass, attack ramp, decay, release and the headroom.

#include "voice/LumenharpSound.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace lumenharp;

namespace
{
struct Case
{
    int note;
    double rate;
    float velocity, hardness, damping;
    int releaseAt; // output sample of the note-off with tail-off; -1 for none
    int blockSize;
    int bend; // pitch wheel position
};

struct Plain
{
    std::vector<float> left, right;
};

// One note rendered by the formulas, one sample at a time, until it ends or `limit` samples.
Plain plainNote(const SampleData& sample, const Case& c, float velocityGain, double ratio, int limit)
{
    const auto sr = static_cast<float>(c.rate);
    const auto undamped = 1.0f - c.damping;
    const auto decayCoefficient = std::exp(-1.0f / std::max(1.0f, (0.1f + 4.2f * undamped * undamped) * sr));
    const auto softness = 1.0f - c.hardness;
    const auto attackSamples = std::max(1.0f, (0.0007f + 0.032f * softness * softness) * sr);
    const auto cutoff = 1400.0f + 16500.0f * std::pow(c.hardness, 1.65f);
    const auto a = 1.0f - std::exp(-6.2831855f * cutoff / sr);
    const auto releaseCoefficient =
        std::exp(-1.0f / std::max(1.0f, sr * (0.18f - 0.145f * c.damping)));

    const auto* L = sample.buffer.getReadPointer(0);
    const auto* R = sample.buffer.getReadPointer(1);
    const auto len = sample.buffer.getNumSamples();

    Plain out;
    double position = 0.0;
    float toneLeft = 0.0f, toneRight = 0.0f, release = 1.0f;
    for (int n = 0; n < limit; ++n)
    {
        const auto i = static_cast<int>(position);
        if (i >= len - 1)
            break;
        const auto frac = static_cast<float>(position - i);
        toneLeft += (L[i] + frac * (L[i + 1] - L[i]) - toneLeft) * a;
        toneRight += (R[i] + frac * (R[i + 1] - R[i]) - toneRight) * a;
        const auto attack = std::min(1.0f, static_cast<float>(n + 1) / attackSamples);
        // The decay follows the note's age exactly, as the voice takes it afresh on every call.
        const auto decay = static_cast<float>(std::pow(static_cast<double>(decayCoefficient), n));
        const auto g = attack * velocityGain * decay * release * 0.82f;
        out.left.push_back(toneLeft * g);
        out.right.push_back(toneRight * g);
        position += ratio;
        if (c.releaseAt >= 0 && n > c.releaseAt) // the note-off comes after sample releaseAt
        {
            release *= releaseCoefficient;
            if (release < 0.0008f)
                break;
        }
    }
    return out;
}

struct VoiceRenderingTest : ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(VoiceRenderingTest, MatchesThePlainFormulasSampleBySample)
{
    const auto& c = GetParam();
    const auto bank = acquireSharedSampleBank();
    VoiceParameters parameters;
    parameters.velocitySensitivity = 0.86f;
    parameters.dynamics = 0.72f;
    parameters.malletHardness = c.hardness;
    parameters.damping = c.damping;
    LumenharpSound sound;
    LumenharpVoice voice(*bank, parameters);
    voice.setCurrentPlaybackSampleRate(c.rate);
    voice.startNote(c.note, c.velocity, &sound, c.bend);

    constexpr int limit = 3 * 48000;
    const auto plain = plainNote(*voice.getCurrentSample(), c, voice.getVelocityGain(), voice.getPitchRatio(), limit);

    std::vector<float> left, right;
    juce::AudioBuffer<float> block(2, c.blockSize);
    int rendered = 0;
    while (voice.getCurrentSample() != nullptr && rendered < limit)
    {
        // The note-off lands inside a block, as a host's MIDI event would split it.
        auto length = c.blockSize;
        if (c.releaseAt >= rendered && c.releaseAt < rendered + length && ! voice.isReleasing())
            length = c.releaseAt + 1 - rendered;
        block.clear();
        voice.renderNextBlock(block, 0, length);
        if (rendered + length == c.releaseAt + 1)
            voice.stopNote(0.0f, true);
        left.insert(left.end(), block.getReadPointer(0), block.getReadPointer(0) + length);
        right.insert(right.end(), block.getReadPointer(1), block.getReadPointer(1) + length);
        rendered += length;
    }

    // The voice rounds a little differently (its position steps in fixed point, its recurrences
    // run as four chains), so the note may end one sample either side of the plain one.
    const auto sounded = static_cast<int>(plain.left.size());
    ASSERT_GT(sounded, 1000);
    const auto lastRendered = static_cast<int>(left.size()) - 1;
    auto lastSounding = lastRendered;
    while (lastSounding > 0 && left[static_cast<size_t>(lastSounding)] == 0.0f && right[static_cast<size_t>(lastSounding)] == 0.0f)
        --lastSounding;
    EXPECT_NEAR(lastSounding + 1, sounded, 1) << "length of the note";

    float worst = 0.0f;
    for (int n = 0; n < std::min(sounded, lastSounding + 1) - 1; ++n)
        worst = std::max({ worst, std::abs(left[static_cast<size_t>(n)] - plain.left[static_cast<size_t>(n)]),
                           std::abs(right[static_cast<size_t>(n)] - plain.right[static_cast<size_t>(n)]) });
    EXPECT_LT(worst, 1.0e-6f) << "largest difference from the plain render (-120 dB)";
}

INSTANTIATE_TEST_SUITE_P(Voices, VoiceRenderingTest,
                         ::testing::Values(
                             // note, rate, velocity, hardness, damping, release at, block, wheel
                             Case { 60, 44100.0, 1.0f, 0.74f, 0.18f, -1, 512, 8192 },   // to the recording's end
                             Case { 69, 48000.0, 0.6f, 0.0f, 0.5f, 20000, 64, 8192 },   // soft mallet, released
                             Case { 81, 96000.0, 0.3f, 1.0f, 1.0f, 3000, 333, 16383 },  // hard, damped, bent up
                             Case { 48, 48000.0, 0.9f, 0.4f, 0.0f, 70000, 1, 0 },      // far below its bar
                             Case { 74, 22050.0, 1.0f, 0.9f, 0.3f, 100, 4096, 5000 })); // released in the attack
