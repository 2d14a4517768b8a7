#pragma once

#include "editor/Skin.h"
#include "barmodel/RecordedBars.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where everything sits in the editor window. Each skin has a fixed design canvas, the size of
// its background picture, and every control, read-out and painted area is a fixed rectangle on
// it. The window scales the canvas with separate horizontal and vertical factors.
namespace lumenharp::layout
{
// A rectangle on a skin's design canvas, in design pixels.
struct DesignRect
{
    float x;
    float y;
    float width;
    float height;
};

// One bar for each recorded bar.
inline constexpr int numBars = numRecordedBars;
inline constexpr int numKnobs = 7;

// One skin's canvas. Knobs and read-outs run timbre, brightness, mallet hardness, damping,
// reverb mix, delay time, stereo spread; bars run C4 to A5, left to right.
struct SkinLayout
{
    float designWidth;
    float designHeight;

    DesignRect header;
    DesignRect logo;
    DesignRect performancePanel;
    DesignRect tonePanel;
    DesignRect ambiencePanel;
    DesignRect mallet;
    DesignRect barPlate;
    DesignRect subtitle;
    std::array<DesignRect, numBars> bars;

    DesignRect presetBox;
    DesignRect velocitySensitivitySlider;
    DesignRect dynamicsSlider;
    std::array<DesignRect, numKnobs> knobs;
    std::array<DesignRect, numKnobs> readOuts;
};

const SkinLayout& forSkin(Skin skin);

// Design pixels to window pixels: sx and sy scale x and y separately; s, the smaller of the two,
// only sizes the read-out font.
struct Scale
{
    float sx;
    float sy;
    float s;
};

Scale scaleFor(const SkinLayout& canvas, int windowWidth, int windowHeight);

// A painted area: scaled, not rounded.
juce::Rectangle<float> toWindow(const DesignRect& rect, const Scale& scale);

// A component's bounds: each of the four numbers scaled, then rounded on its own (ties to even).
juce::Rectangle<int> toBounds(const DesignRect& rect, const Scale& scale);

// Height of the knobs' value read-outs: grows with the window, never below 12 or above 19.
float readOutFontHeight(const Scale& scale);
} // namespace lumenharp::layout
