/*
 * Checks the geometry that places the editor's parts, without creating a window. The single tests
 * feed layout::scaleFor, toWindow and toBounds with known design figures and compare the results
 * with worked numbers. The parameterised fixture asks instead how parts relate, in order, gaps and
 * containment, for two skins at two window sizes, so it holds no coordinates of its own. Data runs
 * one way: a skin gives its layout, layout and window size give a scale, and the scale turns a
 * design rectangle into window pixels.
 */
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

namespace
{
namespace layout = lumenharp::layout;

constexpr float scaleTolerance = 1.0e-6f;
constexpr float pixelTolerance = 1.0e-3f;

struct ScaleCase
{
    Skin skin;
    int width;
    int height;
    float sx;
    float sy;
    float fontHeight;
};

TEST(EditorLayout, CanvasScalesWithTheWindowAndTheReadOutFontStaysLegible)
{
    // The figures fit a cosmic canvas of 1619 x 932 and a wooden one of 1619 x 971: 1280 / 1619 =
    // 0.7906, 768 / 932 = 0.8240 and 768 / 971 = 0.7909. The font is 17 times the smaller factor,
    // 17 * 0.7906 = 13.44, held between 12 and 19. A change to either canvas size changes these
    // rows.
    const ScaleCase cases[] = {
        { Skin::cosmic, 1280, 768, 0.7906115f, 0.8240343f, 13.44040f },
        { Skin::wooden, 1280, 768, 0.7906115f, 0.7909372f, 13.44040f },
        // The smallest window would give a font below 12 pixels; it stays at 12.
        { Skin::cosmic, 960, 570, 0.5929587f, 0.6115880f, 12.0f },
        { Skin::wooden, 960, 570, 0.5929587f, 0.5870237f, 12.0f },
        { Skin::cosmic, 1600, 960, 0.9882644f, 1.0300429f, 16.80050f },
        // Twice the canvas would give 34 pixels; the font never grows beyond 19.
        { Skin::cosmic, 3238, 1864, 2.0f, 2.0f, 19.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(lumenharp::skins::name(c.skin) + " " + juce::String(c.width) + "x" + juce::String(c.height));
        const auto scale = layout::scaleFor(layout::forSkin(c.skin), c.width, c.height);
        EXPECT_NEAR(scale.sx, c.sx, scaleTolerance);
        EXPECT_NEAR(scale.sy, c.sy, scaleTolerance);
        EXPECT_FLOAT_EQ(scale.s, std::min(c.sx, c.sy));
        EXPECT_NEAR(layout::readOutFontHeight(scale), c.fontHeight, pixelTolerance);
    }
}

TEST(EditorLayout, FirstCosmicBarIsScaledWithoutRounding)
{
    const auto scale = layout::scaleFor(layout::forSkin(Skin::cosmic), 1280, 768);
    // Undoing the scale gives the design bar: x 90.9203 / 0.7906115 = 115 and y 387.2961 /
    // 0.8240343 = 470, with a size of 101 x 409. Horizontal numbers follow sx and vertical ones
    // sy.
    const auto bar = layout::toWindow(layout::forSkin(Skin::cosmic).bars.front(), scale);
    EXPECT_NEAR(bar.getX(), 90.9203f, pixelTolerance);
    EXPECT_NEAR(bar.getY(), 387.2961f, pixelTolerance);
    EXPECT_NEAR(bar.getWidth(), 79.8518f, pixelTolerance);
    EXPECT_NEAR(bar.getHeight(), 337.0300f, pixelTolerance);
}

TEST(EditorLayout, ComponentBoundsRoundEachNumberOnItsOwnWithHalvesToEven)
{
    const layout::Scale identity { 1.0f, 1.0f, 1.0f };
    // Rounding halves upwards would give 1, 2, 3, 4 here; halves to even give 0, 2, 2, 4.
    EXPECT_EQ(layout::toBounds({ 0.5f, 1.5f, 2.5f, 3.5f }, identity), juce::Rectangle<int>(0, 2, 2, 4));

    // x and width are rounded separately, so the right edge is not x + width rounded.
    const layout::Scale half { 0.5f, 0.5f, 0.5f };
    // The scaled numbers are 1.5, 2.5, 1.5 and 3.5. The right edge lands at 2 + 2 = 4, although
    // the design edge, 6 * 0.5, is exactly 3.
    EXPECT_EQ(layout::toBounds({ 3.0f, 5.0f, 3.0f, 7.0f }, half), juce::Rectangle<int>(2, 2, 2, 4));
}

// What a player sees of the layout, in every skin and at both ends of the window's size range.
class EditorLayoutPlacement : public testing::TestWithParam<std::tuple<Skin, juce::Point<int>>>
{
protected:
    const layout::SkinLayout& canvas() const { return layout::forSkin(std::get<0>(GetParam())); }
    layout::Scale scale() const
    {
        const auto size = std::get<1>(GetParam());
        return layout::scaleFor(canvas(), size.x, size.y);
    }
    // Painted parts keep their fractions, while bounds() below gives the whole pixels a component
    // occupies. Comparing the two kinds can be off by a rounding step.
    juce::Rectangle<float> area(const layout::DesignRect& rect) const { return layout::toWindow(rect, scale()); }
    juce::Rectangle<int> bounds(const layout::DesignRect& rect) const { return layout::toBounds(rect, scale()); }
};

TEST_P(EditorLayoutPlacement, BarsStandSideBySideOnOneBaseLineAndShortenToTheRight)
{
    const auto& bars = canvas().bars;
    for (size_t i = 1; i < bars.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto left = area(bars[i - 1]);
        const auto right = area(bars[i]);
        EXPECT_LT(left.getRight(), right.getX());
        EXPECT_NEAR(left.getBottom(), right.getBottom(), pixelTolerance);
        // y grows downwards, so on a shared base line a larger top edge means a shorter bar.
        EXPECT_LT(left.getY(), right.getY());
        EXPECT_TRUE(area(canvas().barPlate).contains(right));
    }
    EXPECT_TRUE(area(canvas().barPlate).contains(area(bars.front())));
}

TEST_P(EditorLayoutPlacement, ControlsSitInTheirPanelsWithEachReadOutUnderItsKnob)
{
    // The panel is rounded too, so that it is compared with component bounds in whole pixels; a
    // fractional edge could exclude a control that was rounded outwards.
    const auto performance = area(canvas().performancePanel).toNearestInt();
    EXPECT_TRUE(performance.contains(bounds(canvas().presetBox)));
    EXPECT_TRUE(performance.contains(bounds(canvas().velocitySensitivitySlider)));
    EXPECT_TRUE(performance.contains(bounds(canvas().dynamicsSlider)));
    EXPECT_LT(bounds(canvas().presetBox).getBottom(), bounds(canvas().velocitySensitivitySlider).getY());
    EXPECT_LT(bounds(canvas().velocitySensitivitySlider).getBottom(), bounds(canvas().dynamicsSlider).getY());

    // Timbre to damping shape the tone; reverb, delay and spread are the ambience.
    constexpr size_t firstAmbienceKnob = 4;
    for (size_t i = 0; i < canvas().knobs.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto knob = bounds(canvas().knobs[i]);
        const auto readOut = bounds(canvas().readOuts[i]);
        const auto panel = area(i < firstAmbienceKnob ? canvas().tonePanel : canvas().ambiencePanel).toNearestInt();
        // A knob is drawn a little inside its bounds, which may reach past the panel's edge.
        EXPECT_TRUE(panel.contains(knob.getCentre()));
        EXPECT_TRUE(panel.contains(readOut));
        EXPECT_GE(readOut.getY(), knob.getBottom());
        // Centred under the knob to within a twentieth of its width.
        EXPECT_NEAR(readOut.getCentreX(), knob.getCentreX(), knob.getWidth() / 20.0);
        if (i > 0)
        {
            EXPECT_LT(bounds(canvas().knobs[i - 1]).getRight(), knob.getX());
        }
    }
}

TEST_P(EditorLayoutPlacement, HeaderHoldsTheLogoAndSubtitleAbovePanelsAndBars)
{
    const auto header = area(canvas().header);
    // Only the logo's sides are held to the header; its top and bottom are not compared, unlike
    // those of the subtitle.
    EXPECT_GE(area(canvas().logo).getX(), header.getX());
    EXPECT_LE(area(canvas().logo).getRight(), header.getRight());
    EXPECT_TRUE(header.contains(area(canvas().subtitle)));
    EXPECT_FALSE(area(canvas().logo).intersects(area(canvas().subtitle)));
    EXPECT_LE(header.getBottom(), area(canvas().performancePanel).getY());
    EXPECT_TRUE(area(canvas().performancePanel).contains(area(canvas().mallet)));
    EXPECT_LE(area(canvas().ambiencePanel).getBottom(), area(canvas().barPlate).getY());
}

INSTANTIATE_TEST_SUITE_P(EditorLayout, EditorLayoutPlacement,
                         testing::Combine(testing::Values(Skin::cosmic, Skin::wooden),
                                          testing::Values(juce::Point<int>(960, 570), juce::Point<int>(1600, 960))));
} // namespace
