#pragma once

#include "editor/Skin.h"

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Every colour of the instrument's controls, 32-bit ARGB written 0xAARRGGBB.
namespace lumenharp::palette
{
// The cosmic skin's three signature colours, shared by the controls and the editor's painting.
inline const juce::Colour cosmicCyan { 0xFF44E0FFu };
inline const juce::Colour cosmicMagenta { 0xFFF63DE7u };
inline const juce::Colour cosmicText { 0xFFF0EFFFu };

// One colour in each skin.
struct SkinColour
{
    juce::uint32 cosmic;
    juce::uint32 wooden;

    juce::Colour in(Skin skin) const { return juce::Colour(skin == Skin::wooden ? wooden : cosmic); }
};

// What the framework's own drawing takes from the look-and-feel, stored in this order.
struct FrameworkColour
{
    int colourId;
    SkinColour colour;
};

inline const std::array<FrameworkColour, 10> frameworkColours { {
    { juce::Slider::textBoxTextColourId, { 0xFFF0EFFFu, 0xFFECDEC3u } },
    { juce::Slider::textBoxBackgroundColourId, { 0xE6090823u, 0x3D000000u } },
    { juce::Slider::textBoxOutlineColourId, { 0xBF7E4BFFu, 0x6BCDAE70u } },
    { juce::ComboBox::textColourId, { 0xFFF0EFFFu, 0xFFECDEC3u } },
    { juce::ComboBox::backgroundColourId, { 0xFF0A082Au, 0xFF2A261Fu } },
    { juce::ComboBox::outlineColourId, { 0xD97E4BFFu, 0xA8CDAE70u } },
    { juce::PopupMenu::backgroundColourId, { 0xFF0A0822u, 0xFF1E1914u } },
    { juce::PopupMenu::textColourId, { 0xFFF0EFFFu, 0xFFECDEC3u } },
    { juce::PopupMenu::highlightedTextColourId, { 0xFFFFFFFFu, 0xFFFFFFFFu } },
    { juce::PopupMenu::highlightedBackgroundColourId, { 0xFF522480u, 0xFF6F3C1Fu } },
} };

// A gradient's colours at its start, at `middleAt` (a proportion of its length) and at its end.
struct ThreeStopGradient
{
    juce::uint32 start;
    double middleAt;
    juce::uint32 middle;
    juce::uint32 end;
};

namespace combo
{
// A faint cyan glow just outside the cosmic box.
inline const juce::Colour cosmicGlow { 0x2E44E0FFu };
inline const SkinColour arrow { 0xFFF63DE7u, 0xEBECDEC3u };
} // namespace combo

namespace linearSlider
{
inline const juce::Colour groove { 0xE6000000u };
// The track's gradient runs from its left end to its right end.
inline const SkinColour trackLeft { 0xEBF63DE7u, 0xFF694822u };
inline const SkinColour trackRight { 0xF544E0FFu, 0xDBCDAE70u };
inline const SkinColour tick { 0x75F0EFFFu, 0x57ECDEC3u };
inline const juce::Colour cosmicThumbGlow { 0x3844E0FFu };
// The thumb plate's gradient runs from its top-left to its bottom-right corner.
inline const SkinColour thumbTopLeft { 0xFFFFFFFFu, 0xFFEFD39Cu };
inline const SkinColour thumbBottomRight { 0xFF7E4BFFu, 0xFF5B4123u };
inline const SkinColour thumbOutline { 0xFAF63DE7u, 0xD1000000u };
} // namespace linearSlider

namespace knob
{
// The pointer turns white while the mouse is over the knob or dragging it.
inline const juce::Colour pointerHovered { 0xFFFFFFFFu };

namespace cosmic
{
// Glow rings from the outermost, faintest one inwards: cyan stepping towards magenta in fifths
// while the alpha grows by 9 each step.
inline const std::array<juce::Colour, 5> glowRings { {
    juce::Colour(0x0944E0FFu), juce::Colour(0x1268BEFAu), juce::Colour(0x1B8B9EF5u),
    juce::Colour(0x24AF7DF0u), juce::Colour(0x2DD25DEBu) } };
// Outer disc from cyan through violet to magenta, inner disc from dusk to near-black.
inline constexpr ThreeStopGradient body { 0xFF44E0FFu, 0.52, 0xFF7E4BFFu, 0xFFF63DE7u };
inline constexpr ThreeStopGradient inner { 0xFF4A3976u, 0.46, 0xFF2B2253u, 0xFF0C0C27u };
inline const juce::Colour innerHighlight { 0x29FFFFFFu };
inline const juce::Colour upperArc { 0x5C44E0FFu };
inline const juce::Colour lowerArc { 0x57F63DE7u };
inline const juce::Colour pointerGlow { 0x3D44E0FFu };
inline const juce::Colour pointer = cosmicText;
inline const juce::Colour hub = cosmicMagenta;
} // namespace cosmic

namespace wooden
{
// Outer rim from honey to dark walnut, inner face a shade duller.
inline constexpr ThreeStopGradient body { 0xFFF4CF87u, 0.45, 0xFFB78446u, 0xFF4F371Fu };
inline constexpr ThreeStopGradient inner { 0xFFCAA86Bu, 0.45, 0xFF9E7E4Fu, 0xFF664F32u };
inline const juce::Colour rim { 0xB2000000u };
inline const juce::Colour innerHighlight { 0x24FFFFFFu };
inline const juce::Colour pointerShadow { 0x38000000u };
inline const juce::Colour pointer { 0xFFECDEC3u };
inline const juce::Colour hub { 0xEBCD8946u };
} // namespace wooden
} // namespace knob

// The subtitle under the logo, a little short of white on the cosmic night and of the wooden
// skin's cream.
inline const SkinColour subtitle { 0xF0F0EFFFu, 0xF0ECDEC3u };

namespace standaloneStatus
{
// The Standalone's note in the header: the keys' help in the subtitle's colour, the warning that
// nothing sounds in amber.
inline const SkinColour help = subtitle;
inline const SkinColour warning { 0xFFFFB454u, 0xFFFFC46Bu };
} // namespace standaloneStatus

// The keyboard focus ring: the cosmic cyan, and the wooden skin's honey, each bright against
// the panels behind the controls.
inline const SkinColour focusRing { 0xFF44E0FFu, 0xFFF4CF87u };
} // namespace lumenharp::palette
