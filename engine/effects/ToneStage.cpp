/*
 * Darkens the stereo mix with a one-pole low-pass, then splits the result with a second one-pole
 * and scales what lies above the split. Each block first hands the glides their new targets, then
 * takes one of two routes: coefficients renewed per sample while either glide runs, or fixed ones
 * for the whole block. Both routes do the same arithmetic on the same filter states, which the
 * caller keeps between blocks so that the sound continues without a step.
 */
#include "engine/effects/ToneStage.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::tone
{
namespace ec = effectsconstants;

namespace
{
float brightnessCoefficient(float brightness, double sampleRate) noexcept
{
    // The one-pole step size for a cut-off: 1000 Hz at 48000 Hz gives 1 - exp(-0.1309), about
    // 0.123 of the remaining distance per sample.
    return 1.0f - std::exp(-juce::MathConstants<float>::twoPi * brightnessCutoffHz(brightness, sampleRate)
                           / static_cast<float>(sampleRate));
}
} // namespace

float brightnessCutoffHz(float brightness, double sampleRate) noexcept
{
    // Brightness is an exponent: 0 gives the minimum cut-off, 1 gives the minimum times the sweep,
    // and equal steps between are equal ratios.
    const auto requested = ec::brightnessMinimumHz * std::pow(ec::brightnessSweep, brightness);
    return std::min(requested, static_cast<float>(ec::brightnessNyquistFraction * sampleRate));
}

float upperWeightFor(float timbre) noexcept { return (ec::timbreSlope * timbre + ec::timbreOffset) + 1.0f; }

void prepare(Glide& glide, double sampleRate) noexcept
{
    // reset() also jumps to the present target, so a glide under way ends here.
    glide.brightness.reset(sampleRate, ec::toneGlideSeconds);
    glide.upperWeight.reset(sampleRate, ec::toneGlideSeconds);
}

void settle(Glide& glide, float brightness, float timbre) noexcept
{
    glide.brightness.setCurrentAndTargetValue(brightness);
    glide.upperWeight.setCurrentAndTargetValue(upperWeightFor(timbre));
}

void process(juce::AudioBuffer<float>& buffer, FilterState& brightnessState, FilterState& splitState, Glide& glide,
             float brightness, float timbre, double sampleRate) noexcept
{
    // A target equal to the present one leaves a running glide undisturbed, so repeating the same
    // controls every block doesn't restart it.
    glide.brightness.setTargetValue(brightness);
    glide.upperWeight.setTargetValue(upperWeightFor(timbre));

    const auto rate = static_cast<float>(sampleRate);
    const auto splitCoefficient = 1.0f - std::exp(-ec::splitAngularFrequency / rate);
    // The filter states hold two values, so a third channel would index past them.
    const auto channels = std::min(buffer.getNumChannels(), 2);
    const auto n = buffer.getNumSamples();

    if (glide.brightness.isSmoothing() || glide.upperWeight.isSmoothing())
    {
        // While a control moves, both channels step through the block together, the cut-off and
        // the weight worked out afresh for every sample.
        float* samples[2] = { buffer.getWritePointer(0), channels > 1 ? buffer.getWritePointer(1) : nullptr };
        for (int k = 0; k < n; ++k)
        {
            // Drawn once per sample, outside the channel loop: drawing per channel would run the
            // glide at double speed and give the sides different values.
            const auto lowPassCoefficient = brightnessCoefficient(glide.brightness.getNextValue(), sampleRate);
            const auto upperWeight = glide.upperWeight.getNextValue();
            for (size_t channel = 0; channel < static_cast<size_t>(channels); ++channel)
            {
                auto& lowPassed = brightnessState[channel];
                auto& body = splitState[channel];
                lowPassed += lowPassCoefficient * (samples[channel][k] - lowPassed);
                body += splitCoefficient * (lowPassed - body);
                // A weight of 1 gives back the low-passed sample, rounding aside; with body 0.2,
                // low-passed 0.5 and weight 1.95 the result is 0.2 + 1.95 * 0.3 = 0.785.
                samples[channel][k] = body + upperWeight * (lowPassed - body);
            }
        }
        return;
    }

    const auto lowPassCoefficient = brightnessCoefficient(glide.brightness.getTargetValue(), sampleRate);
    const auto upperWeight = glide.upperWeight.getTargetValue();
    if (channels == 2)
    {
        // Both channels in one loop: each sample waits on the one before it through the two
        // filters, so the channels' chains run side by side instead of one after the other, with
        // every operation as before.
        auto lowPassedLeft = brightnessState[0], lowPassedRight = brightnessState[1];
        auto bodyLeft = splitState[0], bodyRight = splitState[1];
        auto* left = buffer.getWritePointer(0);
        auto* right = buffer.getWritePointer(1);
        for (int k = 0; k < n; ++k)
        {
            lowPassedLeft += lowPassCoefficient * (left[k] - lowPassedLeft);
            lowPassedRight += lowPassCoefficient * (right[k] - lowPassedRight);
            bodyLeft += splitCoefficient * (lowPassedLeft - bodyLeft);
            bodyRight += splitCoefficient * (lowPassedRight - bodyRight);
            left[k] = bodyLeft + upperWeight * (lowPassedLeft - bodyLeft);
            right[k] = bodyRight + upperWeight * (lowPassedRight - bodyRight);
        }
        // The local copies must go back, or the next block would start from stale states.
        brightnessState = { lowPassedLeft, lowPassedRight };
        splitState = { bodyLeft, bodyRight };
        return;
    }

    // Two channels have returned above, so this runs for mono, and not at all for an empty buffer.
    for (int channel = 0; channel < channels; ++channel)
    {
        auto lowPassed = brightnessState[static_cast<size_t>(channel)];
        auto body = splitState[static_cast<size_t>(channel)];
        auto* samples = buffer.getWritePointer(channel);

        for (int k = 0; k < n; ++k)
        {
            lowPassed += lowPassCoefficient * (samples[k] - lowPassed);
            body += splitCoefficient * (lowPassed - body);
            samples[k] = body + upperWeight * (lowPassed - body);
        }

        brightnessState[static_cast<size_t>(channel)] = lowPassed;
        splitState[static_cast<size_t>(channel)] = body;
    }
}
} // namespace lumenharp::tone
