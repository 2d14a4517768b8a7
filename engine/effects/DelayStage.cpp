#include "engine/effects/DelayStage.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::delay
{
namespace ec = effectsconstants;

int lineLengthFor(double sampleRate) noexcept
{
    return std::max(ec::minimumDelayLineLength, static_cast<int>(std::ceil(ec::delayLineSeconds * sampleRate)));
}

int glideLengthFor(double sampleRate) noexcept
{
    return static_cast<int>(std::floor(ec::delayGlideSeconds * sampleRate));
}

void process(juce::AudioBuffer<float>& buffer, std::vector<float>& left, std::vector<float>& right,
             int& writePosition, DelaySmoother& delaySamples, float delayTimeMs, double sampleRate) noexcept
{
    const auto length = static_cast<int>(left.size());

    auto target = 1.0f;
    auto wet = 0.0f;
    if (delayTimeMs >= ec::minimumDelayMs)
    {
        const auto requested = static_cast<float>(sampleRate) * (delayTimeMs * ec::millisecondsToSeconds);
        target = requested < 1.0f ? 1.0f : std::min(static_cast<float>(length - ec::delayGuardSamples), requested);
        wet = ec::delayWetLevel;
    }
    delaySamples.setTargetValue(target);

    auto* outLeft = buffer.getWritePointer(0);
    auto* outRight = buffer.getWritePointer(1);
    const auto n = buffer.getNumSamples();

    for (int k = 0; k < n; ++k)
    {
        const auto inLeft = outLeft[k];
        const auto inRight = outRight[k];

        auto readPoint = static_cast<float>(writePosition) - delaySamples.getNextValue();
        while (readPoint < 0.0f)
            readPoint += static_cast<float>(length);

        // The read point lies in 0..length (rounding can land it exactly on the end), so one
        // compare wraps it; the same indices as taking them modulo the length.
        auto i0 = static_cast<int>(readPoint);
        if (i0 >= length)
            i0 -= length;
        const auto i1 = i0 + 1 == length ? 0 : i0 + 1;
        const auto frac = readPoint - std::floor(readPoint);

        const auto echoLeft = left[static_cast<size_t>(i0)] + frac * (left[static_cast<size_t>(i1)] - left[static_cast<size_t>(i0)]);
        const auto echoRight = right[static_cast<size_t>(i0)] + frac * (right[static_cast<size_t>(i1)] - right[static_cast<size_t>(i0)]);

        left[static_cast<size_t>(writePosition)] = inLeft + ec::delayFeedback * echoRight;
        right[static_cast<size_t>(writePosition)] = inRight + ec::delayFeedback * echoLeft;

        outLeft[k] = inLeft + wet * echoLeft;
        outRight[k] = inRight + wet * echoRight;

        if (++writePosition == length)
            writePosition = 0;
    }
}
} // namespace lumenharp::delay
