#pragma once

#include <juce_graphics/juce_graphics.h>

// How far the light over a sounding bar reaches beyond the bar, so that a change of light
// repaints only the pixels it can touch.
namespace lumenharp::barlights
{
// The outermost glow ring lies 9 pixels outside the bar and is stroked 2 pixels wide, so it
// reaches 1 more; edge smoothing may tint one pixel further, and one more is kept in hand.
inline constexpr float largestGlowExpansion = 9.0f;
inline constexpr float glowStrokeHalfWidth = 1.0f;
inline constexpr float antiAliasingMargin = 2.0f;

// The whole pixels that the light of a bar at `bar` (window coordinates) can change.
inline juce::Rectangle<int> areaTouchedByLight(juce::Rectangle<float> bar)
{
    return bar.expanded(largestGlowExpansion + glowStrokeHalfWidth + antiAliasingMargin).getSmallestIntegerContainer();
}
} // namespace lumenharp::barlights
