#include "engine/effects/ToneStage.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::tone
{
namespace ec = effectsconstants;

float brightnessCutoffHz(float brightness, double sampleRate) noexcept
{
    const auto requested = ec::brightnessMinimumHz * std::pow(ec::brightnessSweep, brightness);
    return std::min(requested, static_cast<float>(ec::brightnessNyquistFraction * sampleRate));
}

void process(juce::AudioBuffer<float>& buffer, FilterState& brightnessState, FilterState& splitState,
             float brightness, float timbre, double sampleRate) noexcept
{
    const auto rate = static_cast<float>(sampleRate);
    const auto brightnessCoefficient =
        1.0f - std::exp(-juce::MathConstants<float>::twoPi * brightnessCutoffHz(brightness, sampleRate) / rate);
    const auto splitCoefficient = 1.0f - std::exp(-ec::splitAngularFrequency / rate);
    const auto upperWeight = (ec::timbreSlope * timbre + ec::timbreOffset) + 1.0f;

    const auto channels = std::min(buffer.getNumChannels(), 2);
    const auto n = buffer.getNumSamples();

    for (int channel = 0; channel < channels; ++channel)
    {
        auto lowPassed = brightnessState[static_cast<size_t>(channel)];
        auto body = splitState[static_cast<size_t>(channel)];
        auto* samples = buffer.getWritePointer(channel);

        for (int k = 0; k < n; ++k)
        {
            lowPassed += brightnessCoefficient * (samples[k] - lowPassed);
            body += splitCoefficient * (lowPassed - body);
            samples[k] = body + upperWeight * (lowPassed - body);
        }

        brightnessState[static_cast<size_t>(channel)] = lowPassed;
        splitState[static_cast<size_t>(channel)] = body;
    }
}
} // namespace lumenharp::tone
