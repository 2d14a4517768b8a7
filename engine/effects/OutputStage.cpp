#include "engine/effects/OutputStage.h"

#include "engine/effects/EffectsConstants.h"
#include "engine/effects/Saturation.h"


namespace lumenharp::output
{
namespace ec = effectsconstants;

float gainFor(float dynamics) noexcept
{
    return juce::Decibels::decibelsToGain(dynamics * ec::outputGainRangeDb + ec::outputGainMinimumDb, ec::silenceDb);
}

void process(juce::AudioBuffer<float>& buffer, float dynamics) noexcept
{
    const auto gain = gainFor(dynamics);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        for (int k = 0, n = buffer.getNumSamples(); k < n; ++k)
            samples[k] = saturation::tanh(samples[k] * gain * ec::saturationDrive) * ec::outputCeiling;
    }
}
} // namespace lumenharp::output
