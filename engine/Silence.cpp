#include "engine/Silence.h"

#include "engine/effects/EffectsConstants.h"

namespace lumenharp::silence
{
bool isBelowSilence(const juce::AudioBuffer<float>& buffer) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (buffer.getMagnitude(channel, 0, buffer.getNumSamples()) >= effectsconstants::silenceLevel)
            return false;
    return true;
}

bool quietLongEnough(Watch& watch, const juce::AudioBuffer<float>& output, bool voicesSounding) noexcept
{
    if (voicesSounding || ! isBelowSilence(output))
        watch.quietSamples = 0;
    else
        watch.quietSamples += output.getNumSamples();
    return watch.quietSamples >= watch.quietLimit;
}
} // namespace lumenharp::silence
