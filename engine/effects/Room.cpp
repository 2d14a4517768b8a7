#include "engine/effects/Room.h"

#include <algorithm>

namespace lumenharp::reverb
{
namespace
{
// The classic room tunings in samples at 44.1 kHz, scaled to the rate; the right side's lines
// are 23 samples longer, which decorrelates the two sides.
constexpr int combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int allPassTunings[] = { 556, 441, 341, 225 };
constexpr int rightSideSpread = 23;
constexpr int tuningRate = 44100;

constexpr float wetScale = 3.0f;
constexpr float dryScale = 2.0f;
constexpr float fixedInputGain = 0.015f;
constexpr float frozenThreshold = 0.5f;
constexpr float dampingScale = 0.4f;
constexpr float roomScale = 0.28f;
constexpr float roomOffset = 0.7f;
constexpr float allPassFeedback = 0.5f;
constexpr double glideSeconds = 0.01;

bool isFrozen(float freezeMode) noexcept { return freezeMode >= frozenThreshold; }
} // namespace

void Room::Line::setSize(int requested)
{
    const auto length = std::max(1, requested); // absurdly low rates would otherwise leave a line with no room at all
    if (length != size)
    {
        index = 0;
        buffer.assign(static_cast<size_t>(length), 0.0f);
        size = length;
    }
    clear();
}

void Room::Line::clear() noexcept { std::fill(buffer.begin(), buffer.end(), 0.0f); }

Room::Room()
{
    setParameters(Parameters());
    setSampleRate(tuningRate);
}

void Room::setParameters(const Parameters& newParameters) noexcept
{
    const auto wet = newParameters.wetLevel * wetScale;
    dryGain.setTargetValue(newParameters.dryLevel * dryScale);
    wetGain1.setTargetValue(0.5f * wet * (1.0f + newParameters.width));
    wetGain2.setTargetValue(0.5f * wet * (1.0f - newParameters.width));
    inputGain = isFrozen(newParameters.freezeMode) ? 0.0f : fixedInputGain;
    parameters = newParameters;

    if (isFrozen(parameters.freezeMode))
    {
        damping.setTargetValue(0.0f);
        feedback.setTargetValue(1.0f);
    }
    else
    {
        damping.setTargetValue(parameters.damping * dampingScale);
        feedback.setTargetValue(parameters.roomSize * roomScale + roomOffset);
    }
}

void Room::setSampleRate(double sampleRate)
{
    const auto rate = static_cast<int>(sampleRate);
    for (int i = 0; i < numCombs; ++i)
    {
        combs[0][static_cast<size_t>(i)].line.setSize((rate * combTunings[i]) / tuningRate);
        combs[1][static_cast<size_t>(i)].line.setSize((rate * (combTunings[i] + rightSideSpread)) / tuningRate);
    }
    for (int i = 0; i < numAllPasses; ++i)
    {
        allPasses[0][static_cast<size_t>(i)].setSize((rate * allPassTunings[i]) / tuningRate);
        allPasses[1][static_cast<size_t>(i)].setSize((rate * (allPassTunings[i] + rightSideSpread)) / tuningRate);
    }

    reset();

    for (auto* value : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        value->reset(sampleRate, glideSeconds);
}

void Room::reset() noexcept
{
    for (auto& side : combs)
        for (auto& comb : side)
        {
            comb.line.clear();
            comb.last = 0.0f;
        }
    for (auto& side : allPasses)
        for (auto& allPass : side)
            allPass.clear();
}

void Room::processStereo(float* left, float* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto input = (left[i] + right[i]) * inputGain;
        const auto damp = damping.getNextValue();
        const auto keep = 1.0f - damp;
        const auto feedbackLevel = feedback.getNextValue();

        float out[2] = { 0.0f, 0.0f };
        for (size_t side = 0; side < 2; ++side)
        {
            for (auto& comb : combs[side])
            {
                auto& slot = comb.line.current();
                const auto output = slot;
                comb.last = (output * keep) + (comb.last * damp);
                JUCE_UNDENORMALISE(comb.last);
                auto next = input + (comb.last * feedbackLevel);
                JUCE_UNDENORMALISE(next);
                slot = next;
                comb.line.advance();
                out[side] += output;
            }
        }

        for (size_t side = 0; side < 2; ++side)
        {
            for (auto& allPass : allPasses[side])
            {
                auto& slot = allPass.current();
                const auto buffered = slot;
                auto next = out[side] + (buffered * allPassFeedback);
                JUCE_UNDENORMALISE(next);
                slot = next;
                allPass.advance();
                out[side] = buffered - out[side];
            }
        }

        const auto dry = dryGain.getNextValue();
        const auto wet1 = wetGain1.getNextValue();
        const auto wet2 = wetGain2.getNextValue();
        left[i] = out[0] * wet1 + out[1] * wet2 + left[i] * dry;
        right[i] = out[1] * wet1 + out[0] * wet2 + right[i] * dry;
    }
}
} // namespace lumenharp::reverb
