#pragma once

#include "editor/Skin.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The 13 playable bars: each skin's full bar for the drawn mode, and the glow that lights a
// sounding bar over the background picture.
namespace lumenharp::painting
{
// A glossy bar in its own colours with a small nebula and stars inside, and its note name on a
// dark plate at the foot. Brighter, with livelier clouds and a bolder edge, while it sounds.
void drawCosmicBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index, bool lit);
// A rosewood bar with five grain lines of its own and its note name burnt in at the foot.
void drawWoodenBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index, bool lit);
// The light over a sounding bar in picture mode: the picture shows the bar itself.
void drawBarGlow(juce::Graphics& g, Skin skin, juce::Rectangle<float> bar, unsigned long index);

// The note name's height on a bar `barWidth` wide: a quarter of it, between 11 and 18.
float barLabelFontHeight(float barWidth);
// How many stars a cosmic bar `barHeight` tall holds: one per 18 pixels, at least 12.
int barStarCount(float barHeight);
// The three nebula colours of cosmic bar `index`, as 0xRRGGBB, cloud 1 first.
std::array<juce::uint32, 3> barNebulaColours(unsigned long index);
} // namespace lumenharp::painting
