#include "engine/effects/OutputStage.h"

#include "engine/effects/EffectsConstants.h"
#include "engine/effects/Saturation.h"

#include <algorithm>

namespace lumenharp::output
{
namespace ec = effectsconstants;

namespace
{
inline float shape(float x, float gain) noexcept
{
    return saturation::tanh(x * gain * ec::saturationDrive) * ec::outputCeiling;
}

// While the gain glides, its values are worked out for a stretch of this many samples at a time
// and shared by every channel.
constexpr int stretchLength = 64;
} // namespace

float gainFor(float dynamics) noexcept
{
    return juce::Decibels::decibelsToGain(dynamics * ec::outputGainRangeDb + ec::outputGainMinimumDb, ec::silenceDb);
}

void prepare(Glide& gain, double sampleRate) noexcept { gain.reset(sampleRate, ec::outputGlideSeconds); }

void settle(Glide& gain, float dynamics) noexcept { gain.setCurrentAndTargetValue(gainFor(dynamics)); }

void process(juce::AudioBuffer<float>& buffer, Glide& gain, float dynamics) noexcept
{
    gain.setTargetValue(gainFor(dynamics));
    const auto channels = buffer.getNumChannels();
    const auto n = buffer.getNumSamples();

    // Gliding stretches first, then the rest of the block at the held gain.
    auto done = 0;
    while (done < n && gain.isSmoothing())
    {
        const auto count = std::min(stretchLength, n - done);
        float gains[stretchLength];
        for (int k = 0; k < count; ++k)
            gains[k] = gain.getNextValue();
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* samples = buffer.getWritePointer(channel, done);
            for (int k = 0; k < count; ++k)
                samples[k] = shape(samples[k], gains[k]);
        }
        done += count;
    }

    const auto held = gain.getTargetValue();
    for (int channel = 0; channel < channels; ++channel)
    {
        auto* samples = buffer.getWritePointer(channel);
        for (int k = done; k < n; ++k)
            samples[k] = shape(samples[k], held);
    }
}
} // namespace lumenharp::output
