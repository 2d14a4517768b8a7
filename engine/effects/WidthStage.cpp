/*
 * Changes the stereo width in place by splitting a pair of samples into mid and side, scaling the
 * side and recombining them. The side gain steps once per pair while it glides and is a constant
 * for the block otherwise.
 */
#include "engine/effects/WidthStage.h"

#include "engine/effects/EffectsConstants.h"

namespace lumenharp::width
{
namespace
{
inline void widen(float& left, float& right, float spread) noexcept
{
    const auto mid = (left + right) * 0.5f;
    // With left 1, right 0 and spread 2, mid is 0.5 and side 1, giving 1.5 and -0.5, so peaks can
    // grow.
    const auto side = ((left - right) * 0.5f) * spread;
    left = mid + side;
    right = mid - side;
}
} // namespace

void prepare(Glide& sideGain, double sampleRate) noexcept
{
    sideGain.reset(sampleRate, effectsconstants::widthGlideSeconds);
}

void settle(Glide& sideGain, float stereoSpread) noexcept { sideGain.setCurrentAndTargetValue(stereoSpread); }

void process(juce::AudioBuffer<float>& buffer, Glide& sideGain, float stereoSpread) noexcept
{
    sideGain.setTargetValue(stereoSpread);
    auto* left = buffer.getWritePointer(0);
    auto* right = buffer.getWritePointer(1);
    const auto n = buffer.getNumSamples();

    if (sideGain.isSmoothing())
    {
        for (int k = 0; k < n; ++k)
            widen(left[k], right[k], sideGain.getNextValue());
        return;
    }
    const auto spread = sideGain.getTargetValue();
    for (int k = 0; k < n; ++k)
        widen(left[k], right[k], spread);
}
} // namespace lumenharp::width
