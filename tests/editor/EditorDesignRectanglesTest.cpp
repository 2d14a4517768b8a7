/*
 * Two tables pair members of the editor with their rectangles in both skins and with a function
 * that reads the member from a live editor. For each combination of skin and window size the
 * fixture writes a settings file naming the skin, builds the editor, resizes it and derives the
 * factors sx and sy. One test then compares the floating-point areas within a tolerance, the other
 * the integer component bounds exactly. The settings file has to exist before the editor is
 * constructed, because the skin is checked straight after construction and no test switches it
 * later.
 */
#include "editor/LumenharpAudioProcessorEditor.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// Where every panel, control, read-out, the logo and each bar sit in the window: the design
// rectangles of both skins, typed here by hand (not read from the layout's own tables), scaled to
// the window with separate horizontal and vertical factors. Painted areas are scaled without
// rounding; component bounds round each scaled number on its own, halves to even.
namespace
{
using Editor = LumenharpAudioProcessorEditor;

struct Design
{
    float x, y, width, height;
};

// Common base of both tables, so design() and where() accept either kind of row. The derived rows
// remain aggregates, which is why each entry has an inner pair of braces for this part, followed
// by its accessor.
struct Row
{
    const char* name;
    Design cosmic;
    Design wooden;
};

// ---- painted areas ----
struct AreaRow : Row
{
    // A function rather than a rectangle, because the table is built once while each test makes
    // its own editor.
    std::function<juce::Rectangle<float>(const Editor&)> area;
};

// The member is a template argument, so each instantiation is a plain function of one signature
// that fits in the table: area<&Editor::logoArea> returns e.logoArea.
template <juce::Rectangle<float> Editor::*member>
juce::Rectangle<float> area(const Editor& e)
{
    return e.*member;
}

template <size_t bar>
juce::Rectangle<float> barArea(const Editor& e)
{
    return e.barAreas[bar];
}

// Within a skin each bar's y and height add up to the same bottom edge, 879 in cosmic (470 + 409,
// 542 + 337) and 905 in wooden (536 + 369, 572 + 333). Keep that sum when editing a bar's row.
const AreaRow areaRows[] = {
    { { "headerArea", { 8, 6, 1603, 154 }, { 14, 14, 1591, 182 } }, area<&Editor::headerArea> },
    { { "logoArea", { 446, 0, 724, 158 }, { 392, 22, 810, 164 } }, area<&Editor::logoArea> },
    { { "performancePanelArea", { 15, 166, 494, 274 }, { 15, 205, 494, 274 } }, area<&Editor::performancePanelArea> },
    { { "tonePanelArea", { 518, 166, 560, 274 }, { 518, 205, 560, 274 } }, area<&Editor::tonePanelArea> },
    { { "ambiencePanelArea", { 1089, 166, 513, 274 }, { 1089, 205, 513, 274 } }, area<&Editor::ambiencePanelArea> },
    { { "malletArea", { 47, 214, 95, 190 }, { 47, 262, 95, 205 } }, area<&Editor::malletArea> },
    { { "barArea", { 16, 457, 1588, 458 }, { 16, 496, 1588, 458 } }, area<&Editor::barArea> },
    { { "subtitleArea", { 1258, 44, 323, 50 }, { 1238, 88, 340, 52 } }, area<&Editor::subtitleArea> },
    { { "bar 0 C4", { 115, 470, 101, 409 }, { 65, 536, 96, 369 } }, barArea<0> },
    { { "bar 1 D4", { 232, 480, 95, 399 }, { 177, 539, 94, 366 } }, barArea<1> },
    { { "bar 2 E4", { 343, 486, 96, 393 }, { 287, 542, 97, 363 } }, barArea<2> },
    { { "bar 3 F#4", { 455, 492, 89, 387 }, { 400, 545, 99, 360 } }, barArea<3> },
    { { "bar 4 G4", { 560, 497, 89, 382 }, { 515, 548, 98, 357 } }, barArea<4> },
    { { "bar 5 A4", { 665, 502, 98, 377 }, { 628, 551, 100, 354 } }, barArea<5> },
    { { "bar 6 B4", { 779, 507, 88, 372 }, { 744, 554, 100, 351 } }, barArea<6> },
    { { "bar 7 C5", { 883, 512, 87, 367 }, { 860, 557, 100, 348 } }, barArea<7> },
    { { "bar 8 D5", { 986, 517, 93, 362 }, { 976, 560, 98, 345 } }, barArea<8> },
    { { "bar 9 E5", { 1095, 523, 101, 356 }, { 1090, 563, 102, 342 } }, barArea<9> },
    { { "bar 10 F#5", { 1212, 529, 88, 350 }, { 1207, 566, 100, 339 } }, barArea<10> },
    { { "bar 11 G5", { 1316, 535, 90, 344 }, { 1323, 569, 101, 336 } }, barArea<11> },
    { { "bar 12 A5", { 1422, 542, 95, 337 }, { 1439, 572, 101, 333 } }, barArea<12> },
};

// ---- component bounds ----
struct BoundsRow : Row
{
    // Returns a reference because a component cannot be copied; it is valid only while the editor
    // passed in lives.
    std::function<const juce::Component&(const Editor&)> component;
};

template <juce::Slider Editor::*member>
const juce::Component& slider(const Editor& e)
{
    return e.*member;
}

// With auto the labels' class need not be named; any member that converts to a component reference
// will do.
template <auto member>
const juce::Component& label(const Editor& e)
{
    return e.*member;
}

const juce::Component& presetBox(const Editor& e) { return e.presetBox; }

// The knobs are square only on the design canvas. At 1280x768 in cosmic, 124 by 124 becomes 98 by
// 102, because the two axes scale differently.
const BoundsRow boundsRows[] = {
    { { "presetBox", { 248, 219, 254, 43 }, { 244, 264, 249, 46 } }, presetBox },
    { { "velocitySensitivitySlider", { 174, 295, 326, 40 }, { 174, 343, 308, 41 } }, slider<&Editor::velocitySensitivitySlider> },
    { { "dynamicsSlider", { 174, 365, 326, 40 }, { 174, 415, 308, 40 } }, slider<&Editor::dynamicsSlider> },
    { { "timbreSlider", { 556, 213, 124, 124 }, { 546, 266, 124, 124 } }, slider<&Editor::timbreSlider> },
    { { "brightnessSlider", { 690, 215, 124, 124 }, { 682, 270, 124, 124 } }, slider<&Editor::brightnessSlider> },
    { { "malletHardnessSlider", { 824, 217, 124, 124 }, { 820, 266, 124, 124 } }, slider<&Editor::malletHardnessSlider> },
    { { "dampingSlider", { 960, 219, 124, 124 }, { 956, 266, 124, 124 } }, slider<&Editor::dampingSlider> },
    { { "reverbMixSlider", { 1138, 217, 124, 124 }, { 1140, 266, 124, 124 } }, slider<&Editor::reverbMixSlider> },
    { { "delayTimeSlider", { 1280, 215, 124, 124 }, { 1280, 268, 124, 124 } }, slider<&Editor::delayTimeSlider> },
    { { "stereoSpreadSlider", { 1422, 213, 124, 124 }, { 1424, 272, 124, 124 } }, slider<&Editor::stereoSpreadSlider> },
    { { "timbreLabel", { 571, 351, 100, 34 }, { 559, 403, 100, 32 } }, label<&Editor::timbreLabel> },
    { { "brightnessLabel", { 704, 351, 100, 34 }, { 695, 401, 101, 34 } }, label<&Editor::brightnessLabel> },
    { { "malletHardnessLabel", { 839, 351, 100, 35 }, { 834, 401, 101, 34 } }, label<&Editor::malletHardnessLabel> },
    { { "dampingLabel", { 972, 351, 100, 35 }, { 970, 403, 100, 32 } }, label<&Editor::dampingLabel> },
    { { "reverbMixLabel", { 1150, 351, 101, 35 }, { 1152, 401, 101, 34 } }, label<&Editor::reverbMixLabel> },
    { { "delayTimeLabel", { 1291, 351, 102, 35 }, { 1293, 401, 101, 34 } }, label<&Editor::delayTimeLabel> },
    { { "stereoSpreadLabel", { 1435, 351, 101, 35 }, { 1436, 401, 101, 34 } }, label<&Editor::stereoSpreadLabel> },
    // The hidden captions take no room at any size.
    { { "presetLabel", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, label<&Editor::presetLabel> },
    { { "velocitySensitivityLabel", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, label<&Editor::velocitySensitivityLabel> },
    { { "dynamicsLabel", { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, label<&Editor::dynamicsLabel> },
};

// The design canvas of each skin is the size of its background picture.
constexpr float designWidth = 1619.0f;
// The skins share a width but not a height, so the same window gives different vertical factors:
// at 768 pixels high about 0.824 for cosmic and 0.791 for wooden.
float designHeight(Skin skin) { return skin == Skin::cosmic ? 932.0f : 971.0f; }

// Painted areas are exact to well within a thousandth of a pixel; one design pixel is more than
// half a window pixel at every allowed size.
constexpr float pixelTolerance = 1.0e-3f;

class DesignRectangles : public testing::TestWithParam<std::tuple<Skin, juce::Point<int>>>
{
protected:
    void SetUp() override
    {
        // Checked before anything is written, so that a run cannot overwrite the settings file in
        // the user's real home.
        ASSERT_TRUE(lumenharp::skinsettings::skinSettingsFile().isAChildOf(temporaryHome.folder()));
        const auto settings = lumenharp::skinsettings::skinSettingsFile();
        ASSERT_TRUE(settings.getParentDirectory().createDirectory());
        ASSERT_TRUE(settings.replaceWithText("<LumenharpUI defaultSkin=\"" + lumenharp::skins::name(skin()) + "\"/>"));
        editor = std::make_unique<Editor>(processor);
        // Stops here if the editor did not take its skin from the file; otherwise nearly every row
        // would fail against the wrong skin's rectangles.
        ASSERT_EQ(editor->currentSkin, skin());
        // A change of size lays the editor out synchronously, so the tests can read areas and
        // bounds without running a message loop.
        editor->setSize(size().x, size().y);
        sx = static_cast<float>(size().x) / designWidth;
        sy = static_cast<float>(size().y) / designHeight(skin());
    }

    Skin skin() const { return std::get<0>(GetParam()); }
    juce::Point<int> size() const { return std::get<1>(GetParam()); }
    const Design& design(const Row& row) const { return skin() == Skin::cosmic ? row.cosmic : row.wooden; }
    // Evaluated only when an expectation fails; it gives the unscaled design numbers, which can be
    // searched for in the tables.
    std::string where(const Row& row) const
    {
        const auto& d = design(row);
        return (lumenharp::skins::name(skin()) + " " + size().toString()).toStdString() + ": " + row.name
               + " at design " + juce::String(d.x).toStdString() + ", " + juce::String(d.y).toStdString() + ", "
               + juce::String(d.width).toStdString() + ", " + juce::String(d.height).toStdString();
    }

    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
    // Declared after the processor and the temporary home, so it is destroyed before both; the
    // editor refers to the processor.
    std::unique_ptr<Editor> editor;
    float sx = 0.0f, sy = 0.0f;
};

TEST_P(DesignRectangles, PaintedAreasAndBarsSitOnTheirDesignRectangles)
{
    for (const auto& row : areaRows)
    {
        const auto& d = design(row);
        const auto area = row.area(*editor);
        // For example, the cosmic logo at 1280x768 is expected at x = 446 * 1280 / 1619, about
        // 352.61, with the fraction kept.
        EXPECT_NEAR(area.getX(), d.x * sx, pixelTolerance) << where(row);
        EXPECT_NEAR(area.getY(), d.y * sy, pixelTolerance) << where(row);
        EXPECT_NEAR(area.getWidth(), d.width * sx, pixelTolerance) << where(row);
        EXPECT_NEAR(area.getHeight(), d.height * sy, pixelTolerance) << where(row);
    }
}

TEST_P(DesignRectangles, ControlsAndReadOutsSitOnTheirDesignRectangles)
{
    // Each number scaled in single precision, then rounded on its own, halves to even.
    const auto round = [](float x) { return static_cast<int>(std::nearbyint(x)); };
    for (const auto& row : boundsRows)
    {
        const auto& d = design(row);
        // Width is rounded by itself, not derived from a rounded right edge. At 1280x768
        // velocitySensitivitySlider in cosmic has x 137.57 and width 257.74, giving 138 and 258
        // and so a right edge of 396, although 500 scaled directly would round to 395.
        const juce::Rectangle<int> expected(round(d.x * sx), round(d.y * sy), round(d.width * sx), round(d.height * sy));
        EXPECT_EQ(row.component(*editor).getBounds(), expected) << where(row);
    }
}

// Two skins by four sizes run each test eight times. 1111x777 is far from either canvas's
// proportions, with wooden factors of about 0.686 and 0.800, so mixing up the axes shows clearly;
// at 1280x768 they nearly coincide.
INSTANTIATE_TEST_SUITE_P(
    EditorLayout, DesignRectangles,
    testing::Combine(testing::Values(Skin::cosmic, Skin::wooden),
                     testing::Values(juce::Point<int>(1280, 768), juce::Point<int>(960, 570), juce::Point<int>(1600, 960),
                                     juce::Point<int>(1111, 777))),
    [](const testing::TestParamInfo<std::tuple<Skin, juce::Point<int>>>& info) {
        // Test names must be unique and may hold only letters, digits and underscores, so the size
        // is joined with an x.
        const auto size = std::get<1>(info.param);
        return (lumenharp::skins::name(std::get<0>(info.param)) + "_" + juce::String(size.x) + "x" + juce::String(size.y))
            .toStdString();
    });
} // namespace
