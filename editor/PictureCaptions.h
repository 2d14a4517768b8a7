#pragma once

#include "editor/EditorLayout.h"
#include "editor/Skin.h"

#include <array>
#include <functional>

// The captions the background pictures print beside or under every control, on the design
// canvas of each skin. Each lies inside its panel's frame and clear of every control and read-out.
namespace lumenharp::pictures
{
enum class Panel
{
    performance,
    tone,
    ambience
};

// Captions of one row are set alike: one typeface, one height, no caption narrower than the rest.
enum class CaptionRow
{
    preset,  // "PRESET", beside the selector
    sliders, // under the two horizontal sliders, one above the other
    knobs    // under the seven knobs' read-outs, across both knob panels
};

struct Caption
{
    const char* text;
    Panel panel;
    CaptionRow row;
    // The text is centred in it. A knob's caption may reach past its area's ends, never nearer
    // a neighbour than the row's gap.
    layout::DesignRect area;
};

inline constexpr int numCaptions = 10;

// Caption lettering height in design pixels before a row is shrunk to fit. Shrunk, a knob's
// caption still stands at least 11 pixels tall in the default 1280 x 768 window, from the top of
// its tallest letter to the foot of its lowest. The cosmic skin's rounder face has shorter
// capitals for its size, so it is set larger. Under the linear sliders the gaps are narrower; the selector's caption has the
// height of the box beside it to fill and stands larger.
inline constexpr float cosmicCaptionFontHeight = 25.0f;
inline constexpr float woodenCaptionFontHeight = 22.5f;
inline constexpr float sliderCaptionFontHeight = 21.0f;
inline constexpr float presetCaptionExtraHeight = 2.0f;
float captionFontHeight(Skin skin, CaptionRow row);

// Neighbouring knob captions keep at least this share of their height between them: wider than
// any space between the words of one caption, so that no two captions read as one.
inline constexpr float knobCaptionGap = 0.8f;
// A caption of the other rows keeps 2 pixels clear of either end of its area.
inline constexpr float captionAreaMargin = 2.0f;

const std::array<Caption, numCaptions>& captionsFor(Skin skin);

// The one share of its full height that the whole row is set at: the largest, up to 1, at which
// every caption of the row fits its area (the preset and slider rows) or keeps its neighbours'
// gap (the knob row). `naturalWidth` gives a caption's width at the row's full height; a row is
// shrunk as a whole rather than one caption squeezed.
float rowScale(Skin skin, CaptionRow row, const std::function<float(const Caption&)>& naturalWidth);
} // namespace lumenharp::pictures
