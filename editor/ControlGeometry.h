#pragma once

#include <juce_core/juce_core.h>

// Every measurement of the controls the look-and-feel draws, in pixels unless said otherwise.
namespace lumenharp::controlgeometry
{
namespace combo
{
// The text is 46 % of the box's height, kept readable in small boxes and unobtrusive in tall ones.
inline constexpr float fontHeightProportion = 0.46f;
inline constexpr float minimumFontHeight = 13.0f;
inline constexpr float maximumFontHeight = 19.0f;

inline constexpr float cornerSize = 4.0f;
// The cosmic glow sits one pixel outside the box, with a corner that follows it round.
inline constexpr float glowExpansion = 1.0f;
inline constexpr float glowCornerSize = 4.5f;
inline constexpr float glowThickness = 2.0f;
// Half a pixel in keeps the outline's stroke inside the box.
inline constexpr float outlineInset = 0.5f;
inline constexpr float outlineThickness = 1.1f;

// A downward triangle 9 pixels wide and 5.5 high, its tip a little below the button's centre.
inline constexpr float arrowHalfWidth = 4.5f;
inline constexpr float arrowTopAboveCentre = 2.0f;
inline constexpr float arrowTipBelowCentre = 3.5f;
} // namespace combo

namespace linearSlider
{
// The track sits 2 pixels below the middle, 7 pixels in from each side, 4 pixels thick.
inline constexpr float trackDrop = 2.0f;
inline constexpr float trackInset = 7.0f;
inline constexpr float trackHeight = 4.0f;
inline constexpr float trackCornerSize = 2.0f;
inline constexpr float grooveExpansion = 1.1f;
inline constexpr float grooveCornerSize = 2.5f;

// Thirteen ticks, one per bar, from the track's left end to its right end, 5 pixels tall and
// standing 5 pixels above the track's centre line.
inline constexpr int tickCount = 13;
inline constexpr float tickTopAboveTrack = 10.0f;
inline constexpr float tickBottomAboveTrack = 5.0f;

// The thumb is a 16 x 28 plate centred on the value's position on the track.
inline constexpr float thumbWidth = 16.0f;
inline constexpr float thumbHeight = 28.0f;
inline constexpr float cosmicThumbGlowExpansion = 4.0f;
inline constexpr float cosmicThumbGlowCornerSize = 5.0f;
inline constexpr float cosmicThumbCornerSize = 3.5f;
inline constexpr float cosmicThumbOutlineThickness = 1.3f;
inline constexpr float woodenThumbCornerSize = 2.8f;
inline constexpr float woodenThumbOutlineThickness = 1.0f;
} // namespace linearSlider

namespace knob
{
// The knob fills its area less a 2-pixel margin each side, but never shrinks below 24 pixels.
inline constexpr float areaMargin = 4.0f;
inline constexpr float minimumDiameter = 24.0f;
// The inner disc sits 6 pixels inside the outer ring.
inline constexpr float innerInset = 6.0f;

// The pointer is 5.5 % of the inner disc wide (at least 2.4 pixels) and runs from the centre out
// to 68 % of the inner disc's radius; its corners are rounded to almost half its width.
inline constexpr float pointerWidthProportion = 0.055f;
inline constexpr float minimumPointerWidth = 2.4f;
inline constexpr float pointerLengthProportion = 0.34f;
inline constexpr float pointerCornerProportion = 0.48f;

// Cosmic: five glow rings 1.25 pixels apart just outside the knob.
inline constexpr int cosmicGlowRingCount = 5;
inline constexpr float cosmicGlowRingSpacing = 1.25f;
inline constexpr float cosmicGlowRingThickness = 1.7f;
inline constexpr float cosmicInnerHighlightInset = 1.0f;
inline constexpr float cosmicInnerHighlightThickness = 1.0f;
// Two fixed arcs, 2 pixels inside the inner disc's edge: the upper left from 1.05 pi to 1.78 pi,
// the lower right from 0.08 pi to 0.82 pi (clockwise from straight up).
inline constexpr float cosmicArcInset = 4.0f;
inline constexpr float cosmicArcThickness = 2.0f;
inline constexpr float upperArcStart = 1.05f * juce::MathConstants<float>::pi;
inline constexpr float upperArcEnd = 1.78f * juce::MathConstants<float>::pi;
inline constexpr float lowerArcStart = 0.08f * juce::MathConstants<float>::pi;
inline constexpr float lowerArcEnd = 0.82f * juce::MathConstants<float>::pi;
// The glow round the pointer is 2.6 times its width.
inline constexpr float cosmicPointerGlowWidthRatio = 2.6f;
inline constexpr float cosmicHubDiameter = 5.0f;

// Wooden: dark rims on both discs and a faint highlight just inside the inner one.
inline constexpr float woodenOuterRimThickness = 1.3f;
inline constexpr float woodenInnerRimThickness = 1.0f;
inline constexpr float woodenInnerHighlightInset = 1.2f;
inline constexpr float woodenInnerHighlightThickness = 1.0f;
// The pointer's shadow is twice its width.
inline constexpr float woodenPointerShadowWidthRatio = 2.0f;
inline constexpr float woodenHubDiameter = 4.5f;
} // namespace knob

namespace focusRing
{
// The ring around the control that Tab has focused stands 3 pixels clear of it all round, so
// that it reads as a frame rather than as part of the control's own drawing.
inline constexpr int margin = 3;
inline constexpr float thickness = 2.0f;
inline constexpr float cornerSize = 6.0f;
} // namespace focusRing
} // namespace lumenharp::controlgeometry
