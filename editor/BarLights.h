#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>
#include <cstdint>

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
juce::Rectangle<int> areaTouchedByLight(juce::Rectangle<float> bar);

// A drawn bar (the skin's picture missing) changes far more than its glow when it lights up: its
// clouds are not clipped to it and rise above its top by up to a fifth of its height. A quarter
// is allowed for.
inline constexpr float drawnCloudRiseShareOfHeight = 0.25f;

// What to repaint when the bars in `changed` change their light and the whole scene is drawn: a
// band across the whole window, from above the highest changed bar's clouds down to the bottom.
// (The renderer's edge smoothing is exact along the top of a repainted area, not along its right
// side, so the band spans the full width.)
template <size_t numBars>
juce::Rectangle<int> drawnBandToRepaint(const std::array<juce::Rectangle<float>, numBars>& bars, std::uint16_t changed,
                                        juce::Rectangle<int> window)
{
    auto top = static_cast<float>(window.getBottom());
    for (size_t i = 0; i < numBars; ++i)
        if ((changed >> i) & 1u)
        {
            const auto& bar = bars[i];
            const auto rise = bar.getHeight() * drawnCloudRiseShareOfHeight;
            top = juce::jmin(top, bar.getY() - rise - (largestGlowExpansion + glowStrokeHalfWidth + antiAliasingMargin));
        }
    return window.withTop(juce::jlimit(window.getY(), window.getBottom(), static_cast<int>(std::floor(top))));
}

// The one rectangle to repaint when the bars in `changed` (one bit per bar) changed their light
// and the bars in `lit` are lit now: the changed bars' light areas, grown until every lit bar's
// light lies wholly inside or wholly outside it. (The framework's renderer smooths the edges of
// shapes within the bounds of what it repaints, so a glow cut by those bounds would come out a
// shade different along the cut from a full repaint.) Empty when nothing changed.
template <size_t numBars>
juce::Rectangle<int> areaToRepaint(const std::array<juce::Rectangle<float>, numBars>& bars, std::uint16_t changed,
                                   std::uint16_t lit)
{
    juce::Rectangle<int> area;
    for (size_t i = 0; i < numBars; ++i)
        if ((changed >> i) & 1u)
            area = area.getUnion(areaTouchedByLight(bars[i]));

    for (bool grown = ! area.isEmpty(); grown;)
    {
        grown = false;
        for (size_t i = 0; i < numBars; ++i)
        {
            const auto light = areaTouchedByLight(bars[i]);
            if (((lit >> i) & 1u) && light.intersects(area) && ! area.contains(light))
            {
                area = area.getUnion(light);
                grown = true;
            }
        }
    }
    return area;
}
} // namespace lumenharp::barlights
