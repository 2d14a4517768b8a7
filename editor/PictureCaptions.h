#pragma once

#include "editor/EditorLayout.h"
#include "editor/Skin.h"

#include <array>

// The captions the background pictures print beside or under every control, on the design
// canvas of each skin. Each lies inside its panel and clear of every control and read-out.
namespace lumenharp::pictures
{
enum class Panel
{
    performance,
    tone,
    ambience
};

struct Caption
{
    const char* text;
    Panel panel;
    layout::DesignRect area; // the text is centred in it
};

inline constexpr int numCaptions = 10;

// Caption lettering height in design pixels: at the default 1280 x 768 window a knob's caption
// stands at least 12 pixels tall from its baseline to the top of its tallest letter. The cosmic
// skin's rounder face has shorter capitals for its size, so it is set larger.
inline constexpr float cosmicCaptionFontHeight = 25.0f;
inline constexpr float woodenCaptionFontHeight = 22.5f;
inline float captionFontHeight(Skin skin) { return skin == Skin::wooden ? woodenCaptionFontHeight : cosmicCaptionFontHeight; }
// Under the linear sliders the gaps are narrower.
inline constexpr float sliderCaptionFontHeight = 21.0f;

const std::array<Caption, numCaptions>& captionsFor(Skin skin);
} // namespace lumenharp::pictures
