/*
 * Turns a length in seconds into a whole number of frames.
 */
#include "RenderLength.h"

#include <cmath>

namespace lumenharp::render
{
juce::int64 renderLengthInFrames(double lastEventSeconds, double tailSeconds, double sampleRate)
{
    constexpr double roundingAllowanceInFrames = 1.0e-6;
    const auto exactFrames = (lastEventSeconds + tailSeconds) * sampleRate;
    // A product of 100.25 gives 101; 0 stays 0.
    return static_cast<juce::int64>(std::ceil(exactFrames - roundingAllowanceInFrames));
}
} // namespace lumenharp::render
