/*
 * Grows a bar by 9 + 1 + 2 = 12 pixels on each side, then rounds outward to whole pixels.
 */
#include "editor/BarLights.h"

namespace lumenharp::barlights
{
juce::Rectangle<int> areaTouchedByLight(juce::Rectangle<float> bar)
{
    return bar.expanded(largestGlowExpansion + glowStrokeHalfWidth + antiAliasingMargin).getSmallestIntegerContainer();
}
} // namespace lumenharp::barlights
