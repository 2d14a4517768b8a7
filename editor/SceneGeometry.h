#pragma once

#include "editor/EditorLayout.h"
#include "editor/Skin.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace lumenharp::painting
{
// Everything the drawn scenery needs to know about where it is drawn: the window's size and the
// painted areas of the layout, in the coordinates of the graphics context.
struct SceneGeometry
{
    Skin skin = Skin::cosmic;
    int width = 0;
    int height = 0;
    juce::Rectangle<float> header;
    juce::Rectangle<float> logo;
    juce::Rectangle<float> subtitle;
    juce::Rectangle<float> performancePanel;
    juce::Rectangle<float> tonePanel;
    juce::Rectangle<float> ambiencePanel;
    juce::Rectangle<float> mallet;
    juce::Rectangle<float> barPlate;
    std::array<juce::Rectangle<float>, layout::numBars> bars;
};

// The scene of a skin on its own design canvas, one pixel per design unit: what its background
// picture is drawn on, with the pictures' own panel frames (editor/PicturePanels.h).
SceneGeometry designGeometry(Skin skin);

// The three panels' titles, left to right.
inline constexpr const char* performanceTitle = "PERFORMANCE";
inline constexpr const char* toneTitle = "TONE & RESONANCE";
inline constexpr const char* ambienceTitle = "AMBIENCE & EFFECTS";
} // namespace lumenharp::painting
