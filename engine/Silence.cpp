/*
 * Tells the processor when its effects chain may sleep, by counting samples since the last voice
 * sounded against the longest tail.
 */
#include "engine/Silence.h"

#include "engine/effects/EffectsConstants.h"

#include <cmath>

namespace lumenharp::silence
{
namespace ec = effectsconstants;

bool isExactSilence(const juce::AudioBuffer<float>& buffer) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (buffer.getMagnitude(channel, 0, buffer.getNumSamples()) != 0.0f)
            return false;
    return true;
}

int tailSamples(float delayTimeMs, double sampleRate) noexcept
{
    // A muted echo reaches neither the output nor the room.
    const auto echoSeconds = delayTimeMs >= ec::minimumDelayMs
                                 ? ec::echoTailRepeats * delayTimeMs * static_cast<double>(ec::millisecondsToSeconds)
                                 : 0.0;
    // Rounded up so that the count covers the last fraction of a sample.
    return static_cast<int>(std::ceil((ec::roomTailSeconds + echoSeconds) * sampleRate));
}

bool tailsHaveDied(Watch& watch, int numSamples, bool voicesSounding, int tailLength) noexcept
{
    // A sounding voice restarts the count. With a tail of 1000, quiet blocks of 512 give 512, then
    // 1024, which ends it.
    watch.quietSamples = voicesSounding ? 0 : watch.quietSamples + numSamples;
    return watch.quietSamples >= tailLength;
}
} // namespace lumenharp::silence
