#pragma once

#include "editor/EditorLayout.h"
#include "editor/Skin.h"

// The three panels as the background pictures frame them, on each skin's design canvas. The
// drawn scenery frames the layout's panel areas, but the damping knob's rectangle reaches past
// the right end of the "TONE & RESONANCE" area (by 6 design pixels in the cosmic skin, 2 in the
// wooden), and in the wooden skin "Dynamics" stands on the panels' bottom edge. So the pictures'
// tone panel reaches further right, the ambience panel starts as much later (keeping the 9-pixel
// gap the panels have), and the wooden panels reach 9 pixels further down, still 8 above the bars'
// plate. Every control and read-out then stands inside its frame's innermost line.
namespace lumenharp::pictures
{
struct PanelFrames
{
    layout::DesignRect performance;
    layout::DesignRect tone;
    layout::DesignRect ambience;
};

const PanelFrames& panelFramesFor(Skin skin);

// How far a frame's lines reach into its panel: the cosmic frame's inner line ends 1.1 pixels in,
// the wooden panel's inlaid gold line lies 6 pixels in and is 0.8 wide.
inline constexpr float cosmicFrameDepth = 1.1f;
inline constexpr float woodenFrameDepth = 6.4f;
inline float frameDepth(Skin skin) { return skin == Skin::wooden ? woodenFrameDepth : cosmicFrameDepth; }
} // namespace lumenharp::pictures
