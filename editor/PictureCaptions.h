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

// Caption lettering height in design pixels: at the default 1280 x 768 window the lower-case
// letters of a knob's caption stand more than 11 pixels tall.
inline constexpr float captionFontHeight = 22.5f;
// Under the linear sliders the gaps are narrower.
inline constexpr float sliderCaptionFontHeight = 21.0f;

const std::array<Caption, numCaptions>& captionsFor(Skin skin);
} // namespace lumenharp::pictures
