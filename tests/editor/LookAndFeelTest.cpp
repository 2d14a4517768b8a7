#include "editor/LumenharpLookAndFeel.h"

#include "HeadlessWindow.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// The editor's knobs travel from lower left (1.25 pi) clockwise to lower right (2.75 pi).
constexpr float knobStart = 1.25f * pi;
constexpr float knobEnd = 2.75f * pi;

const juce::Colour background { 0xFF000000u };
const juce::Colour cosmicText { 0xFFF0EFFFu };
const juce::Colour cosmicMagenta { 0xFFF63DE7u };
const juce::Colour woodenText { 0xFFECDEC3u };
const juce::Colour white { 0xFFFFFFFFu };

// Colour tolerances: anti-aliasing and rounding stay within `sameColour`; a pixel that differs by
// more than `clearlyDifferent` in some channel shows something else.
constexpr int sameColour = 3;
constexpr int clearlyDifferent = 40;

const char* skinName(Skin skin)
{
    return skin == Skin::cosmic ? "cosmic" : "wooden";
}

juce::Image blankImage(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics(image).fillAll(background);
    return image;
}

// Every drawing is kept where a person can look at it.
void save(const juce::Image& image, const std::string& name)
{
    const char* folder = std::getenv("LUMENHARP_TEST_OUTPUT_DIR");
    const juce::File directory(folder != nullptr && *folder != 0 ? folder : "/tmp");
    directory.createDirectory();
    const auto file = directory.getChildFile(juce::String("lookandfeel-") + name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
}

::testing::AssertionResult looksLike(juce::Colour actual, juce::Colour expected, int tolerance = sameColour)
{
    const auto close = [&](juce::uint8 a, juce::uint8 b) { return std::abs(int(a) - int(b)) <= tolerance; };

    if (close(actual.getAlpha(), expected.getAlpha()) && close(actual.getRed(), expected.getRed())
        && close(actual.getGreen(), expected.getGreen()) && close(actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel " << actual.toDisplayString(true)
                                         << " is not " << expected.toDisplayString(true);
}

juce::Colour pixelAt(const juce::Image& image, juce::Point<float> point)
{
    return image.getPixelAt(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

// The point `distance` pixels from `centre` at `angle`, clockwise from straight up.
juce::Point<float> along(juce::Point<float> centre, float angle, float distance)
{
    return centre.getPointOnCircumference(distance, angle);
}

// A knob of diameter 100 (inner disc 88) in a 104 x 104 area.
constexpr int knobArea = 104;
const juce::Point<float> knobCentre { 52.0f, 52.0f };

juce::Image drawKnob(LumenharpLookAndFeel& lookAndFeel, juce::Slider& slider, float proportion)
{
    auto image = blankImage(knobArea, knobArea);
    juce::Graphics g(image);
    lookAndFeel.drawRotarySlider(g, 0, 0, knobArea, knobArea, proportion, knobStart, knobEnd, slider);
    return image;
}

struct PointerCase
{
    Skin skin;
    float proportion;
    juce::Colour pointer;
};

class LookAndFeelKnob : public testing::TestWithParam<PointerCase>
{
};

TEST_P(LookAndFeelKnob, PointerRunsFromTheCentreTowardsTheValue)
{
    const auto& c = GetParam();
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = c.skin;
    juce::Slider slider;

    const auto image = drawKnob(lookAndFeel, slider, c.proportion);
    save(image, std::string("knob-") + skinName(c.skin) + (c.proportion == 0.0f ? "-p0" : "-p1"));

    const auto angle = knobStart + c.proportion * (knobEnd - knobStart);
    // The pointer is 0.34 x 88 = 29.9 pixels long: solid at 10 and 27 pixels out, gone by 34.
    EXPECT_TRUE(looksLike(pixelAt(image, along(knobCentre, angle, 10.0f)), c.pointer));
    EXPECT_TRUE(looksLike(pixelAt(image, along(knobCentre, angle, 27.0f)), c.pointer));
    EXPECT_FALSE(looksLike(pixelAt(image, along(knobCentre, angle, 34.0f)), c.pointer, clearlyDifferent));
    // The other end of the travel, mirrored across the vertical (2 pi - angle), is bare.
    const auto mirrored = 2 * pi - angle;
    EXPECT_FALSE(looksLike(pixelAt(image, along(knobCentre, mirrored, 20.0f)), c.pointer, clearlyDifferent));
}

INSTANTIATE_TEST_SUITE_P(LookAndFeel, LookAndFeelKnob,
                         testing::Values(PointerCase { Skin::cosmic, 0.0f, cosmicText },
                                         PointerCase { Skin::cosmic, 1.0f, cosmicText },
                                         PointerCase { Skin::wooden, 0.0f, woodenText },
                                         PointerCase { Skin::wooden, 1.0f, woodenText }));

TEST(LookAndFeel, CosmicKnobHasAMagentaHubAndTwoArcsThatDoNotMoveWithTheValue)
{
    LumenharpLookAndFeel lookAndFeel;
    juce::Slider slider;

    for (const float proportion : { 0.0f, 1.0f })
    {
        const auto image = drawKnob(lookAndFeel, slider, proportion);
        EXPECT_TRUE(looksLike(pixelAt(image, knobCentre), cosmicMagenta));

        // Arcs of radius 42 inside the 44-pixel inner disc: cyan at upper left (around 1.415 pi),
        // magenta at lower right (around 0.45 pi); 4 pixels further in the disc is bare.
        const auto onUpper = pixelAt(image, along(knobCentre, 1.415f * pi, 42.0f));
        const auto insideUpper = pixelAt(image, along(knobCentre, 1.415f * pi, 38.0f));
        EXPECT_GT(onUpper.getGreen(), insideUpper.getGreen() + clearlyDifferent);
        const auto onLower = pixelAt(image, along(knobCentre, 0.45f * pi, 42.0f));
        const auto insideLower = pixelAt(image, along(knobCentre, 0.45f * pi, 38.0f));
        EXPECT_GT(onLower.getRed(), insideLower.getRed() + clearlyDifferent);
        // No arc across the top (1.93 pi lies between the two arcs).
        const auto top = pixelAt(image, along(knobCentre, 1.93f * pi, 42.0f));
        const auto insideTop = pixelAt(image, along(knobCentre, 1.93f * pi, 38.0f));
        EXPECT_LT(std::abs(int(top.getGreen()) - int(insideTop.getGreen())), clearlyDifferent);
    }
}

TEST(LookAndFeel, KnobInATinyAreaKeepsItsMinimumSizeCentred)
{
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = Skin::wooden;
    juce::Slider slider;
    auto image = blankImage(60, 60);
    {
        juce::Graphics g(image);
        // A 20 x 20 area at (20, 20): the 24-pixel knob spans 18 to 42 on both axes.
        lookAndFeel.drawRotarySlider(g, 20, 20, 20, 20, 0.5f, knobStart, knobEnd, slider);
    }
    save(image, "knob-wooden-tiny");

    // Along the middle row and column (30): bare at 16 and 43, knob from 18 to 41 (a 20-pixel disc
    // would start only at 22). The rim's stroke may tint the pixels at 17 and 42.
    const int middle = 30;
    EXPECT_TRUE(looksLike(image.getPixelAt(16, middle), background));
    EXPECT_FALSE(looksLike(image.getPixelAt(18, middle), background, clearlyDifferent));
    EXPECT_FALSE(looksLike(image.getPixelAt(41, middle), background, clearlyDifferent));
    EXPECT_TRUE(looksLike(image.getPixelAt(43, middle), background));
    EXPECT_TRUE(looksLike(image.getPixelAt(middle, 16), background));
    EXPECT_FALSE(looksLike(image.getPixelAt(middle, 18), background, clearlyDifferent));
    EXPECT_FALSE(looksLike(image.getPixelAt(middle, 41), background, clearlyDifferent));
    EXPECT_TRUE(looksLike(image.getPixelAt(middle, 43), background));
}

// The editor's stand-in, put on the desktop in a headless window.
class HeadlessEditor final : public juce::Component
{
public:
    void moveMouseTo(juce::Point<float> position)
    {
        getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position, {},
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

private:
    juce::ComponentPeer* createNewPeer(int styleFlags, void*) override
    {
        return new lumenharp::testing::HeadlessWindow(*this, styleFlags);
    }
};

struct HoverCase
{
    Skin skin;
    juce::Colour resting;
};

class LookAndFeelHover : public testing::TestWithParam<HoverCase>
{
};

TEST_P(LookAndFeelHover, PointerTurnsWhiteWhileTheMouseIsOverTheKnob)
{
    const auto& c = GetParam();
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = c.skin;
    HeadlessEditor editor;
    juce::Slider knob(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setRotaryParameters(knobStart, knobEnd, true);
    // A 200 x 200 editor with the knob, at its lowest value, in the middle: the mouse at
    // (100, 100) is over the knob, at (5, 5) beside it.
    editor.setLookAndFeel(&lookAndFeel);
    editor.addAndMakeVisible(knob);
    editor.setBounds(0, 0, 200, 200);
    knob.setBounds(48, 48, knobArea, knobArea);
    editor.setVisible(true);
    editor.addToDesktop(0);
    ASSERT_NE(editor.getPeer(), nullptr);

    const auto pointerColour = [&](const char* name) {
        auto image = blankImage(knobArea, knobArea);
        {
            juce::Graphics g(image);
            knob.paintEntireComponent(g, false);
        }
        save(image, std::string("knob-") + skinName(c.skin) + "-" + name);
        return pixelAt(image, along(knobCentre, knobStart, 20.0f));
    };

    editor.moveMouseTo({ 100.0f, 100.0f });
    EXPECT_TRUE(looksLike(pointerColour("hovered"), white));
    editor.moveMouseTo({ 5.0f, 5.0f });
    EXPECT_TRUE(looksLike(pointerColour("left"), c.resting));

    editor.removeFromDesktop();
    editor.setLookAndFeel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(LookAndFeel, LookAndFeelHover,
                         testing::Values(HoverCase { Skin::cosmic, cosmicText },
                                         HoverCase { Skin::wooden, woodenText }));

// A 214-pixel slider in a 40-pixel strip: the track runs from 7 to 207, centred on y = 22.
constexpr int sliderWidth = 214;
constexpr int sliderHeight = 40;
constexpr int trackCentre = 22;

juce::Image drawSlider(Skin skin, float thumbX, juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal)
{
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = skin;
    juce::Slider slider;
    auto image = blankImage(sliderWidth, sliderHeight);
    juce::Graphics g(image);
    lookAndFeel.drawLinearSlider(g, 0, 0, sliderWidth, sliderHeight, thumbX, 0.0f, 0.0f, style, slider);
    return image;
}

struct SliderCase
{
    Skin skin;
    juce::Colour tick;
    bool glowsAroundThumb;
};

class LookAndFeelSlider : public testing::TestWithParam<SliderCase>
{
};

TEST_P(LookAndFeelSlider, ThirteenTicksStandAboveTheTrackAtWholePixels)
{
    const auto& c = GetParam();
    // The thumb parked at the far right covers only the last tick.
    const auto image = drawSlider(c.skin, 207.0f);
    save(image, std::string("slider-") + skinName(c.skin));

    // 200 / 12 = 16.67 pixels apart, rounded to whole pixels.
    const std::vector<int> ticks { 7, 24, 40, 57, 74, 90, 107, 124, 140, 157, 174, 190 };
    const auto tickOnBlack = background.overlaidWith(c.tick);
    // A row through the ticks' middle, scanned up to where the parked thumb's glow begins.
    const int row = trackCentre - 7;
    const int thumbGlowLeft = 195;

    for (int x = 0; x < thumbGlowLeft; ++x)
    {
        const bool isTick = std::find(ticks.begin(), ticks.end(), x) != ticks.end();
        EXPECT_TRUE(looksLike(image.getPixelAt(x, row), isTick ? tickOnBlack : background)) << "x = " << x;
    }

    // Ticks are 5 pixels tall, from 10 to 5 pixels above the track's centre line.
    EXPECT_TRUE(looksLike(image.getPixelAt(57, trackCentre - 10), tickOnBlack));
    EXPECT_TRUE(looksLike(image.getPixelAt(57, trackCentre - 6), tickOnBlack));
    EXPECT_TRUE(looksLike(image.getPixelAt(57, trackCentre - 11), background));
    EXPECT_TRUE(looksLike(image.getPixelAt(57, trackCentre - 5), background));
}

TEST_P(LookAndFeelSlider, ThumbIsAPlateCentredOnTheValueOverTheWholeTrack)
{
    const auto& c = GetParam();
    const auto image = drawSlider(c.skin, 60.0f);
    save(image, std::string("slider-thumb-") + skinName(c.skin));

    // The 16 x 28 plate spans x 52..68 and y 8..36; it shades from light at top left to dark at
    // bottom right, by well over a fifth of the brightness scale.
    const auto topLeft = image.getPixelAt(54, 10);
    const auto bottomRight = image.getPixelAt(66, 34);
    EXPECT_GT(topLeft.getPerceivedBrightness(), bottomRight.getPerceivedBrightness() + 0.2f);
    EXPECT_FALSE(looksLike(image.getPixelAt(60, 22), background, clearlyDifferent));

    // Within 4 pixels of the plate (above it at y 5, left of it at x 49): a cyan glow in the cosmic
    // skin, nothing in the wooden one. Beyond that (y 2) nothing in either.
    for (const auto outside : { juce::Point<int>(60, 5), juce::Point<int>(49, 12) })
    {
        const auto pixel = image.getPixelAt(outside.x, outside.y);
        if (c.glowsAroundThumb)
            EXPECT_TRUE(looksLike(pixel, background.overlaidWith(juce::Colour(0x3844E0FFu))));
        else
            EXPECT_TRUE(looksLike(pixel, background));
    }

    EXPECT_TRUE(looksLike(image.getPixelAt(60, 2), background));

    // The track (7 to 207) is filled end to end whatever the value, far right included.
    EXPECT_FALSE(looksLike(image.getPixelAt(200, trackCentre), background, clearlyDifferent));
    EXPECT_FALSE(looksLike(image.getPixelAt(10, trackCentre), background, clearlyDifferent));
}

INSTANTIATE_TEST_SUITE_P(LookAndFeel, LookAndFeelSlider,
                         testing::Values(SliderCase { Skin::cosmic, juce::Colour(0x75F0EFFFu), true },
                                         SliderCase { Skin::wooden, juce::Colour(0x57ECDEC3u), false }));

TEST(LookAndFeel, VerticalSliderIsNotDrawn)
{
    const auto image = drawSlider(Skin::cosmic, sliderHeight / 2.0f, juce::Slider::LinearVertical);

    for (int y = 0; y < sliderHeight; ++y)
        for (int x = 0; x < sliderWidth; ++x)
            ASSERT_TRUE(looksLike(image.getPixelAt(x, y), background, 0)) << x << ", " << y;
}

struct ComboCase
{
    Skin skin;
    juce::Colour body;
    juce::Colour outline;
    juce::Colour arrow;
    juce::Colour text;
};

class LookAndFeelCombo : public testing::TestWithParam<ComboCase>
{
};

TEST_P(LookAndFeelCombo, BoxHasItsSkinsBodyOutlineAndDownwardArrow)
{
    const auto& c = GetParam();
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = c.skin;
    lookAndFeel.applyColours();
    juce::ComboBox box;
    box.setLookAndFeel(&lookAndFeel);
    box.addItem("Glass Cathedral", 1);
    box.setSelectedId(1, juce::dontSendNotification);
    // A 220 x 30 box like the editor's preset selector.
    box.setBounds(0, 0, 220, 30);

    auto image = blankImage(box.getWidth(), box.getHeight());
    {
        juce::Graphics g(image);
        box.paintEntireComponent(g, false);
    }
    box.setLookAndFeel(nullptr);
    save(image, std::string("combo-") + skinName(c.skin));

    // The arrow button is the box's last 29 pixels: its centre is at (205.5, 15).
    EXPECT_TRUE(looksLike(image.getPixelAt(205, 15), c.body.overlaidWith(c.arrow)));
    EXPECT_TRUE(looksLike(image.getPixelAt(203, 13), c.body.overlaidWith(c.arrow)));
    EXPECT_TRUE(looksLike(image.getPixelAt(205, 11), c.body));
    EXPECT_TRUE(looksLike(image.getPixelAt(205, 20), c.body));
    EXPECT_TRUE(looksLike(image.getPixelAt(198, 15), c.body));
    // Outline along the top edge, body beneath it.
    EXPECT_TRUE(looksLike(image.getPixelAt(110, 0), c.body.overlaidWith(c.outline)));
    EXPECT_TRUE(looksLike(image.getPixelAt(180, 3), c.body));
    // The selected name is written in the skin's text colour: the strongest pixel of the text
    // area (left of the arrow button) carries that colour, softened only by anti-aliasing.
    auto strongest = c.body;
    for (int y = 0; y < box.getHeight(); ++y)
        for (int x = 0; x < box.getWidth() - 30; ++x)
            if (image.getPixelAt(x, y).getPerceivedBrightness() > strongest.getPerceivedBrightness())
                strongest = image.getPixelAt(x, y);
    EXPECT_TRUE(looksLike(strongest, c.text, clearlyDifferent / 2));
}

INSTANTIATE_TEST_SUITE_P(LookAndFeel, LookAndFeelCombo,
                         testing::Values(ComboCase { Skin::cosmic, juce::Colour(0xFF0A082Au),
                                                     juce::Colour(0xD97E4BFFu), cosmicMagenta, cosmicText },
                                         ComboCase { Skin::wooden, juce::Colour(0xFF2A261Fu),
                                                     juce::Colour(0xA8CDAE70u), juce::Colour(0xEBECDEC3u),
                                                     woodenText }));

TEST(LookAndFeel, ComboFontIsPlainAndFollowsTheBoxHeightWithinLimits)
{
    LumenharpLookAndFeel lookAndFeel;
    juce::ComboBox box;

    for (const auto& [boxHeight, fontHeight] : { std::pair { 20, 13.0f }, { 30, 13.8f }, { 50, 19.0f } })
    {
        box.setSize(200, boxHeight);
        const auto font = lookAndFeel.getComboBoxFont(box);
        EXPECT_NEAR(font.getHeight(), fontHeight, 0.001f) << "box height " << boxHeight;
        EXPECT_EQ(font.getStyleFlags(), juce::Font::plain);
    }
}

TEST(LookAndFeel, SwitchingSkinsRecoloursMenusAndKeepsHighlightedTextWhite)
{
    LumenharpLookAndFeel lookAndFeel;
    // A small menu's background, sampled in its middle away from the border.
    const auto menuBackground = [&] {
        const int side = 40;
        auto image = blankImage(side, side);
        juce::Graphics g(image);
        lookAndFeel.drawPopupMenuBackground(g, side, side);
        return image.getPixelAt(side / 2, side / 2);
    };

    EXPECT_TRUE(looksLike(menuBackground(), juce::Colour(0xFF0A0822u)));
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId), white);

    lookAndFeel.skin = Skin::wooden;
    lookAndFeel.applyColours();

    EXPECT_TRUE(looksLike(menuBackground(), juce::Colour(0xFF1E1914u)));
    EXPECT_EQ(lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId), white);
    EXPECT_EQ(lookAndFeel.findColour(juce::Slider::textBoxTextColourId), woodenText);
}
// The colours the framework's own drawing takes from the look-and-feel (read-out text boxes, the
// selector and its drop-down list, the skin menu), typed here by hand rather than read from the
// instrument's own palette.
struct PaletteRow
{
    const char* name;
    int colourId;
    juce::uint32 cosmic;
    juce::uint32 wooden;
};

constexpr PaletteRow paletteRows[] = {
    { "slider text", juce::Slider::textBoxTextColourId, 0xFFF0EFFF, 0xFFECDEC3 },
    { "slider text background", juce::Slider::textBoxBackgroundColourId, 0xE6090823, 0x3D000000 },
    { "slider text outline", juce::Slider::textBoxOutlineColourId, 0xBF7E4BFF, 0x6BCDAE70 },
    { "combo box text", juce::ComboBox::textColourId, 0xFFF0EFFF, 0xFFECDEC3 },
    { "combo box background", juce::ComboBox::backgroundColourId, 0xFF0A082A, 0xFF2A261F },
    { "combo box outline", juce::ComboBox::outlineColourId, 0xD97E4BFF, 0xA8CDAE70 },
    { "menu background", juce::PopupMenu::backgroundColourId, 0xFF0A0822, 0xFF1E1914 },
    { "menu text", juce::PopupMenu::textColourId, 0xFFF0EFFF, 0xFFECDEC3 },
    { "menu highlighted text", juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF, 0xFFFFFFFF },
    { "menu highlight", juce::PopupMenu::highlightedBackgroundColourId, 0xFF522480, 0xFF6F3C1F },
};

class LookAndFeelPalette : public testing::TestWithParam<std::tuple<Skin, int>>
{
};

// Whichever skin was shown before, applying a skin's palette gives every entry its colour.
TEST_P(LookAndFeelPalette, EveryEntryHasItsSkinsColour)
{
    const auto [skin, index] = GetParam();
    const auto& row = paletteRows[index];
    LumenharpLookAndFeel lookAndFeel;
    lookAndFeel.skin = skin == Skin::cosmic ? Skin::wooden : Skin::cosmic;
    lookAndFeel.applyColours();
    lookAndFeel.skin = skin;
    lookAndFeel.applyColours();
    const auto expected = skin == Skin::cosmic ? row.cosmic : row.wooden;
    EXPECT_EQ(lookAndFeel.findColour(row.colourId).getARGB(), expected)
        << skinName(skin) << " " << row.name << ": " << lookAndFeel.findColour(row.colourId).toDisplayString(true)
        << " instead of " << juce::Colour(expected).toDisplayString(true);
}

INSTANTIATE_TEST_SUITE_P(LookAndFeel, LookAndFeelPalette,
                         testing::Combine(testing::Values(Skin::cosmic, Skin::wooden), testing::Range(0, 10)),
                         [](const testing::TestParamInfo<std::tuple<Skin, int>>& info) {
                             return std::string(skinName(std::get<0>(info.param))) + "_"
                                    + juce::String(paletteRows[std::get<1>(info.param)].name).removeCharacters(" ").toStdString();
                         });

TEST(LookAndFeel, FreshLookAndFeelWearsTheCosmicPalette)
{
    const LumenharpLookAndFeel lookAndFeel;
    EXPECT_EQ(lookAndFeel.skin, Skin::cosmic);
    for (const auto& row : paletteRows)
        EXPECT_EQ(lookAndFeel.findColour(row.colourId).getARGB(), row.cosmic) << row.name;
}
} // namespace
