#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lumenharp::painting
{
// A reproducible scatter of `count` small stars inside `area` (they may spill over its edge by a
// radius, a twinkle by 1.6 diameters). The same seed always gives the same stars, so repaints
// never flicker; `brightness` is the largest alpha a star gets and moves no star. Cosmic skin only.
void drawStarField(juce::Graphics& g, juce::Rectangle<float> area, int seed, int count, float brightness);

// The cosmic skin's seeds: four ASCII letters, the first in the most significant byte.
namespace seeds
{
inline constexpr int background = 0x4C554D45; // "LUME"
inline constexpr int header = 0x48445231;     // "HDR1"
inline constexpr int malletHead = 0x4D414C4C; // "MALL"
inline constexpr int barPlate = 0x4B455953;   // "KEYS"
inline constexpr int bar = 0x53544152;        // "STAR", plus barStep for each bar to the right
inline constexpr int barStep = 3571;          // a prime, so neighbouring bars never share stars
inline constexpr int barNebula = 0x434F534D;  // "COSM", plus barNebulaStep for each bar
inline constexpr int barNebulaStep = 7919;    // a prime as well
} // namespace seeds
} // namespace lumenharp::painting
