#include "engine/effects/WidthStage.h"

namespace lumenharp::width
{
void process(juce::AudioBuffer<float>& buffer, float stereoSpread) noexcept
{
    auto* left = buffer.getWritePointer(0);
    auto* right = buffer.getWritePointer(1);

    for (int k = 0, n = buffer.getNumSamples(); k < n; ++k)
    {
        const auto mid = (left[k] + right[k]) * 0.5f;
        const auto side = ((left[k] - right[k]) * 0.5f) * stereoSpread;
        left[k] = mid + side;
        right[k] = mid - side;
    }
}
} // namespace lumenharp::width
