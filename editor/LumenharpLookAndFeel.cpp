/*
 * Paints the window's combo boxes, sliders, knobs and focus ring in one of two skins, with free
 * helper functions doing the drawing and class methods working out what to draw. Skin reaches the
 * screen by two routes: the drawing methods read the skin member at paint time, while colours
 * looked up through findColour change only when applyColours runs again. A knob is first measured
 * once, without regard to skin, and then handed to the cosmic or the wooden painter. Shapes are
 * painted back to front, so the order of the drawing calls is part of the look.
 */
#include "editor/LumenharpLookAndFeel.h"

#include "editor/ControlGeometry.h"
#include "editor/Palette.h"
#include "editor/PopupTraces.h"

#include <cmath>

namespace
{
namespace colours = lumenharp::palette;
namespace geometry = lumenharp::controlgeometry;

using Area = juce::Rectangle<float>;

// Runs the gradient along the diagonal, from the top left corner to the bottom right. The two ends
// come from the constructor and the middle colour is slotted in afterwards at middleAt, a
// proportion of the way from 0 to 1.
juce::ColourGradient threeStopGradient(const colours::ThreeStopGradient& stops, Area area)
{
    juce::ColourGradient gradient(juce::Colour(stops.start), area.getTopLeft(),
                                  juce::Colour(stops.end), area.getBottomRight(), false);
    gradient.addColour(stops.middleAt, juce::Colour(stops.middle));
    return gradient;
}

// The gradient holds absolute coordinates, so build it from the same area that is filled here, or
// its colours will be shifted or cut off.
void fillEllipse(juce::Graphics& g, Area area, const juce::ColourGradient& gradient)
{
    g.setGradientFill(gradient);
    g.fillEllipse(area);
}

void outlineEllipse(juce::Graphics& g, Area area, juce::Colour colour, float thickness)
{
    g.setColour(colour);
    g.drawEllipse(area, thickness);
}

void fillDot(juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour(colour);
    g.fillEllipse(Area(diameter, diameter).withCentre(centre));
}

// The knob's measurements for one paint: outer square, inner square, centre and pointer.
struct Knob
{
    Area outer;
    Area inner;
    juce::Point<float> centre;
    // Kept beside the path because a rotated path's bounds no longer give the width, and the glow
    // and shadow strokes are scaled from it.
    float pointerWidth;
    // Already turned and moved into place, ready to stroke or fill.
    juce::Path pointer;
};

// Takes the angle in radians, clockwise from straight up, and yields geometry that both skins'
// painters share.
Knob measureKnob(int x, int y, int width, int height, float angle)
{
    namespace k = geometry::knob;
    const auto area = juce::Rectangle<int>(x, y, width, height).toFloat();
    // The shorter side decides, so the knob stays round: a 60 by 80 area gives 60 less the margin.
    // The minimum wins in a very small area, where the knob may then reach past the area's edges.
    const auto diameter = juce::jmax(juce::jmin(area.getWidth(), area.getHeight()) - k::areaMargin,
                                     k::minimumDiameter);
    const auto outer = Area(diameter, diameter).withCentre(area.getCentre());
    const auto inner = outer.reduced(k::innerInset);
    const auto centre = inner.getCentre();

    // The pointer is built pointing straight up from the origin, then turned and moved to the centre.
    const auto pointerWidth = juce::jmax(k::pointerWidthProportion * inner.getWidth(),
                                         k::minimumPointerWidth);
    // Centring on the origin and then lifting the bottom edge to y = 0 leaves the pointer's foot
    // at the pivot. A width of 4 and a length of 20 give x from -2 to 2 and y from -20 to 0.
    const auto upright = Area(pointerWidth, k::pointerLengthProportion * inner.getWidth())
                             .withCentre({})
                             .withBottomY(0.0f);
    const auto corner = k::pointerCornerProportion * pointerWidth;
    juce::Path pointer;
    pointer.addRoundedRectangle(upright.getX(), upright.getY(), upright.getWidth(), upright.getHeight(),
                                corner, corner, true, true, true, true);
    // Rotation has to come before the translation, because it turns about the origin; the other
    // way round the pointer would swing away from the knob's centre.
    pointer.applyTransform(juce::AffineTransform::rotation(angle).translated(centre));

    return { outer, inner, centre, pointerWidth, pointer };
}

void drawCosmicKnob(juce::Graphics& g, const Knob& knob, bool hovered)
{
    namespace k = geometry::knob;
    namespace c = colours::knob::cosmic;

    // Goes from the widest ring inwards: with 3 rings spaced 2 apart the expansions are 6, 4 and
    // 2. The colour table needs an entry for every ring, the outermost first.
    for (int ring = 0; ring < k::cosmicGlowRingCount; ++ring)
        outlineEllipse(g, knob.outer.expanded(k::cosmicGlowRingSpacing
                                              * static_cast<float>(k::cosmicGlowRingCount - ring)),
                       c::glowRings[static_cast<size_t>(ring)], k::cosmicGlowRingThickness);

    fillEllipse(g, knob.outer, threeStopGradient(c::body, knob.outer));
    fillEllipse(g, knob.inner, threeStopGradient(c::inner, knob.inner));
    outlineEllipse(g, knob.inner.reduced(k::cosmicInnerHighlightInset), c::innerHighlight,
                   k::cosmicInnerHighlightThickness);

    // A knob narrower than the inset would give a negative radius, so the arc shrinks to nothing
    // instead.
    const auto arcDiameter = juce::jmax(knob.inner.getWidth() - k::cosmicArcInset, 0.0f);
    const auto arcRadius = arcDiameter / 2; // half the diameter
    // Angles are in radians clockwise from the top, as for the pointer. The final true starts a
    // fresh sub-path at the arc's beginning.
    const auto strokeArc = [&](float from, float to, juce::Colour colour) {
        juce::Path arc;
        arc.addCentredArc(knob.centre.x, knob.centre.y, arcRadius, arcRadius, 0.0f, from, to, true);
        g.setColour(colour);
        g.strokePath(arc, juce::PathStrokeType(k::cosmicArcThickness));
    };
    strokeArc(k::upperArcStart, k::upperArcEnd, c::upperArc);
    strokeArc(k::lowerArcStart, k::lowerArcEnd, c::lowerArc);

    // Stroked before the fill, since a stroke straddles the outline: the fill then covers its
    // inner half and only the outer half shows as a glow.
    g.setColour(c::pointerGlow);
    g.strokePath(knob.pointer,
                 juce::PathStrokeType(k::cosmicPointerGlowWidthRatio * knob.pointerWidth));
    g.setColour(hovered ? colours::knob::pointerHovered : c::pointer);
    g.fillPath(knob.pointer);

    // Comes last to cover the foot of the pointer, which ends exactly at the centre.
    fillDot(g, knob.centre, k::cosmicHubDiameter, c::hub);
}

// Both rims wait until both discs are filled, so neither fill can paint over a rim. As in the
// cosmic knob, the pointer's surround goes under the pointer and the hub on top.
void drawWoodenKnob(juce::Graphics& g, const Knob& knob, bool hovered)
{
    namespace k = geometry::knob;
    namespace w = colours::knob::wooden;

    fillEllipse(g, knob.outer, threeStopGradient(w::body, knob.outer));
    fillEllipse(g, knob.inner, threeStopGradient(w::inner, knob.inner));
    outlineEllipse(g, knob.outer, w::rim, k::woodenOuterRimThickness);
    outlineEllipse(g, knob.inner, w::rim, k::woodenInnerRimThickness);
    outlineEllipse(g, knob.inner.reduced(k::woodenInnerHighlightInset), w::innerHighlight,
                   k::woodenInnerHighlightThickness);

    g.setColour(w::pointerShadow);
    g.strokePath(knob.pointer,
                 juce::PathStrokeType(k::woodenPointerShadowWidthRatio * knob.pointerWidth));
    g.setColour(hovered ? colours::knob::pointerHovered : w::pointer);
    g.fillPath(knob.pointer);

    fillDot(g, knob.centre, k::woodenHubDiameter, w::hub);
}

// The plate is the thumb's body; the cosmic glow spreads beyond it and is laid down first so that
// the plate hides its middle.
void drawThumb(juce::Graphics& g, Skin skin, Area plate)
{
    namespace s = geometry::linearSlider;
    namespace c = colours::linearSlider;
    const bool cosmic = skin == Skin::cosmic;
    const auto corner = cosmic ? s::cosmicThumbCornerSize : s::woodenThumbCornerSize;

    if (cosmic)
    {
        g.setColour(c::cosmicThumbGlow);
        g.fillRoundedRectangle(plate.expanded(s::cosmicThumbGlowExpansion),
                               s::cosmicThumbGlowCornerSize);
    }

    g.setGradientFill(juce::ColourGradient(c::thumbTopLeft.in(skin), plate.getTopLeft(),
                                           c::thumbBottomRight.in(skin), plate.getBottomRight(),
                                           false));
    g.fillRoundedRectangle(plate, corner);
    g.setColour(c::thumbOutline.in(skin));
    g.drawRoundedRectangle(plate, corner,
                           cosmic ? s::cosmicThumbOutlineThickness : s::woodenThumbOutlineThickness);
}
} // namespace

LumenharpLookAndFeel::LumenharpLookAndFeel()
{
    // Fills the colour table for the skin the object starts with; a later change of skin needs
    // another call.
    applyColours();
}

LumenharpLookAndFeel::~LumenharpLookAndFeel() = default;

// Call this after every change of skin. Without it the shapes drawn here would switch, but the
// combo box's background and outline would keep the old skin's colours. It only stores colours, so
// repainting is up to the caller.
void LumenharpLookAndFeel::applyColours()
{
    for (const auto& entry : colours::frameworkColours)
        setColour(entry.colourId, entry.colour.in(skin));
}

void LumenharpLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool,
                                        int buttonX, int buttonY, int buttonW, int buttonH,
                                        juce::ComboBox& box)
{
    namespace cb = geometry::combo;
    const Area body(static_cast<float>(width), static_cast<float>(height));

    // Looked up through the box, so a colour set on the box itself takes precedence over the
    // skin's.
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(body, cb::cornerSize);

    if (skin == Skin::cosmic)
    {
        g.setColour(colours::combo::cosmicGlow);
        g.drawRoundedRectangle(body.expanded(cb::glowExpansion), cb::glowCornerSize,
                               cb::glowThickness);
    }

    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    // Inset because a stroke is centred on its path, and the part outside the component's bounds
    // would be clipped.
    g.drawRoundedRectangle(body.reduced(cb::outlineInset), cb::cornerSize, cb::outlineThickness);

    const auto centre = Area(static_cast<float>(buttonX), static_cast<float>(buttonY),
                             static_cast<float>(buttonW), static_cast<float>(buttonH))
                            .getCentre();
    juce::Path arrow;
    // A triangle pointing down, two corners above the button's centre and the tip below it, since
    // y grows downwards.
    arrow.addTriangle(centre.x - cb::arrowHalfWidth, centre.y - cb::arrowTopAboveCentre,
                      centre.x + cb::arrowHalfWidth, centre.y - cb::arrowTopAboveCentre,
                      centre.x, centre.y + cb::arrowTipBelowCentre);
    g.setColour(colours::combo::arrow.in(skin));
    g.fillPath(arrow);
}

// The text grows with the box's height, held between the minimum and maximum font heights.
juce::Font LumenharpLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    namespace cb = geometry::combo;
    return juce::Font(juce::jlimit(cb::minimumFontHeight, cb::maximumFontHeight,
                                   cb::fontHeightProportion * static_cast<float>(box.getHeight())),
                      juce::Font::plain);
}

juce::Label* LumenharpLookAndFeel::createComboBoxTextBox(juce::ComboBox& box)
{
    auto* text = juce::LookAndFeel_V4::createComboBoxTextBox(box);
    // The label lies over the box, so without this a click on the text could move the keyboard
    // focus to it. The combo box takes ownership of the returned label.
    text->setMouseClickGrabsKeyboardFocus(false);
    return text;
}

// The order of the two calls matters: setting the target component also sets the target area to
// that component's bounds, so the selector's own area has to be put in afterwards.
juce::PopupMenu::Options LumenharpLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label)
{
    // The framework closes a menu at once on a click outside the component it is attached to
    // and lets that click through; a click inside that component only closes the menu. Attached
    // to the window, with its place still given by the selector.
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu(box, label)
        .withTargetComponent(box.getTopLevelComponent())
        .withTargetScreenArea(box.getScreenBounds());
}

// sliderPos is the x coordinate of the thumb's centre in pixels, not a proportion. Any style other
// than LinearHorizontal draws nothing.
void LumenharpLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float,
                                            juce::Slider::SliderStyle style, juce::Slider&)
{
    namespace s = geometry::linearSlider;
    namespace c = colours::linearSlider;

    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto area = juce::Rectangle<int>(x, y, width, height).toFloat();
    // The groove, ticks and thumb all hang from this one height, so moving the track moves them
    // together.
    const auto centreY = area.getCentreY() + s::trackDrop;
    const auto track = area.reduced(s::trackInset, 0.0f)
                           .withHeight(s::trackHeight)
                           .withCentre({ area.getCentreX(), centreY });

    g.setColour(c::groove);
    g.fillRoundedRectangle(track.expanded(s::grooveExpansion), s::grooveCornerSize);

    g.setGradientFill(juce::ColourGradient(c::trackLeft.in(skin), track.getTopLeft(),
                                           c::trackRight.in(skin), track.getTopRight(), false));
    g.fillRoundedRectangle(track, s::trackCornerSize);

    g.setColour(c::tick.in(skin));
    // The ticks include both ends of the track, so there is one interval fewer than ticks: 5 ticks
    // on a track 200 wide stand 50 apart. The count has to be at least 2 to avoid dividing by
    // zero.
    const auto tickIntervals = static_cast<float>(s::tickCount - 1);

    for (int tick = 0; tick < s::tickCount; ++tick)
    {
        const auto tickX = track.getX() + static_cast<float>(tick) * track.getWidth() / tickIntervals;
        // Rounded to the nearest whole pixel, as the call takes an integer column; truncating
        // would shift ticks to the left.
        g.drawVerticalLine(static_cast<int>(std::lround(tickX)),
                           centreY - s::tickTopAboveTrack, centreY - s::tickBottomAboveTrack);
    }

    drawThumb(g, skin, Area(s::thumbWidth, s::thumbHeight).withCentre({ sliderPos, centreY }));
}

void LumenharpLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    // Linear between the end angles: from 4 to 8 radians, a proportion of 0.25 gives 5.
    const auto angle = rotaryStartAngle
                       + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto knob = measureKnob(x, y, width, height, angle);
    // Stays true during a drag even when the pointer has left the knob, so the highlight does not
    // flicker.
    const bool hovered = slider.isMouseOverOrDragging();

    if (skin == Skin::cosmic)
        drawCosmicKnob(g, knob, hovered);
    else
        drawWoodenKnob(g, knob, hovered);
}

void LumenharpLookAndFeel::preparePopupMenuWindow(juce::Component& newWindow)
{
    lumenharp::popups::repaintWhatItCoversWhenClosed(newWindow);
}

std::unique_ptr<juce::FocusOutline> LumenharpLookAndFeel::createFocusOutlineForComponent(juce::Component&)
{
    struct Ring final : juce::FocusOutline::OutlineWindowProperties
    {
        // Keeps a reference, not a copy of the skin, so the ring is drawn in whichever skin is
        // current at that paint. The look-and-feel must outlive the outline.
        explicit Ring(const LumenharpLookAndFeel& owner) : lookAndFeel(owner) {}

        // Works in screen coordinates. Knobs and other controls get their full bounds plus the
        // margin.
        juce::Rectangle<int> getOutlineBounds(juce::Component& focused) override
        {
            const auto bounds = focused.getScreenBounds();
            const auto* slider = dynamic_cast<juce::Slider*>(&focused);
            if (slider == nullptr || slider->getSliderStyle() != juce::Slider::LinearHorizontal)
                return bounds.expanded(geometry::focusRing::margin);

            // A horizontal slider's caption is printed right under it: the ring hugs the track
            // and the thumb, the part drawn, and never reaches past the slider's own height.
            namespace s = geometry::linearSlider;
            const auto drawnHeight = juce::roundToInt(s::thumbHeight) + 2 * geometry::focusRing::margin;
            // Capping the height at the slider's own also keeps the lower limit below from passing
            // the upper one.
            const auto height = juce::jmin(drawnHeight, bounds.getHeight());
            // Keeps the ring inside the slider when the track sits low. For a slider from y 100 to
            // 140, a ring 26 high and a drop of 10, the limits are 113 and 127, so 130 becomes 127
            // and the ring spans 114 to 140. Splitting the height into two parts lets odd heights
            // fit exactly.
            const auto centreY = juce::jlimit(bounds.getY() + height / 2, bounds.getBottom() - (height - height / 2),
                                              bounds.getCentreY() + juce::roundToInt(s::trackDrop));
            return bounds.expanded(geometry::focusRing::margin, 0).withHeight(height).withY(centreY - height / 2);
        }

        void drawOutline(juce::Graphics& g, int width, int height) override
        {
            namespace r = geometry::focusRing;
            g.setColour(colours::focusRing.in(lookAndFeel.skin));
            // Drawn half a thickness inside the edge so that the whole stroke fits in the
            // outline's window.
            g.drawRoundedRectangle(Area(static_cast<float>(width), static_cast<float>(height)).reduced(r::thickness / 2.0f),
                                   r::cornerSize, r::thickness);
        }

        const LumenharpLookAndFeel& lookAndFeel;
    };
    return std::make_unique<juce::FocusOutline>(std::make_unique<Ring>(*this));
}
