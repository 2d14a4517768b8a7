/*
 * Paints the editor and its drawing helpers off screen and checks the result, either pixel by
 * pixel or as a list of recorded drawing calls. The editor tests share a fixture that writes a
 * settings file, builds an editor from it and, in drawn mode, removes the background pictures
 * before the first paint. Most of them compare two images, so that a change in state or in the
 * drawing route shows up as differing pixels. The star and subtitle tests need no editor: they
 * draw into a RecordingContext and compare its fills and fonts with values worked out separately.
 */
#include "editor/BarDrawing.h"
#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/Palette.h"
#include "editor/SceneDrawing.h"
#include "editor/StarField.h"
#include "editor/StretchedPicture.h"

#include "RecordingContext.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Editor = LumenharpAudioProcessorEditor;
namespace painting = lumenharp::painting;

// With a valid background picture the editor stretches that picture over the window; without one
// it draws panels, bars and titles itself. The two routes share little output, so most checks suit
// just one of them.
enum class Mode
{
    picture,
    drawn
};

struct PaintCase
{
    Skin skin;
    Mode mode;
};

// Used as the test name suffix, for example "cosmicPicture". GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique within its suite.
std::string nameOf(const PaintCase& c)
{
    return lumenharp::skins::name(c.skin).toStdString() + (c.mode == Mode::picture ? "Picture" : "Drawn");
}

// An editor at the default 1280 x 768 in the case's skin; in drawn mode its pictures are gone,
// as if they had failed to decode.
class EditorPainting : public testing::TestWithParam<PaintCase>
{
protected:
    void SetUp() override
    {
        const auto settings = lumenharp::skinsettings::skinSettingsFile();
        // Stops the test before anything is written if the settings path is not inside the
        // temporary folder; otherwise the next lines would overwrite the user's own settings.
        ASSERT_TRUE(settings.isAChildOf(temporaryHome.folder()));
        ASSERT_TRUE(settings.getParentDirectory().createDirectory());
        ASSERT_TRUE(settings.replaceWithText("<LumenharpUI defaultSkin=\"" + lumenharp::skins::name(GetParam().skin) + "\"/>"));
        // The file has to exist by now, because the new editor takes its skin from it, as the next
        // check confirms.
        editor = std::make_unique<Editor>(processor);
        ASSERT_EQ(editor->currentSkin, GetParam().skin);
        ASSERT_TRUE(editor->cosmicBackground.isValid());
        ASSERT_TRUE(editor->woodenBackground.isValid());
        // The pictures are checked as valid before they are dropped, so a picture that really
        // failed to load cannot pass unnoticed as drawn mode. The logos stay in place.
        if (GetParam().mode == Mode::drawn)
        {
            editor->cosmicBackground = {};
            editor->woodenBackground = {};
        }
    }

    // What the editor itself paints (its children are not part of it).
    juce::Image paint() const
    {
        // The image starts fully transparent, so a pixel the editor leaves unpainted keeps an
        // alpha below 255. The software image type keeps rendering on the CPU, so results do not
        // depend on a graphics card.
        juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g(image);
        editor->paint(g);
        return image;
    }

    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
    // Declared last and therefore destroyed first, while the processor it was built with and the
    // temporary folder still exist.
    std::unique_ptr<Editor> editor;
};

// The smallest rectangle holding every pixel that differs between the two images.
juce::Rectangle<int> differingArea(const juce::Image& a, const juce::Image& b, int& count)
{
    // Resetting here lets callers reuse one counter for several comparisons. Both images must have
    // the same size, since the loops follow the first one. Pixels differing at (7, 2) and (3, 5)
    // give a count of 2 and the area x 3, y 2, 5 wide, 4 high; identical images give 0 and an
    // empty area.
    count = 0;
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
            {
                area = count++ == 0 ? juce::Rectangle<int>(x, y, 1, 1) : area.getUnion({ x, y, 1, 1 });
            }
    return area;
}

TEST_P(EditorPainting, TwoPaintsOfTheSameWindowGiveIdenticalPixels)
{
    // The note is held through both paints, so the comparison also covers the way a sounding note
    // is shown.
    processor.keyboardState.noteOn(1, 64, 0.92f);
    const auto first = paint();
    const auto second = paint();
    int differing = 0;
    differingArea(first, second, differing);
    EXPECT_EQ(differing, 0);
    // Opaque everywhere: the editor covers every pixel of the window.
    for (const auto point : { juce::Point<int>(0, 0), juce::Point<int>(1279, 767), juce::Point<int>(640, 400) })
        EXPECT_EQ(first.getPixelAt(point.x, point.y).getAlpha(), 255);
}

TEST_P(EditorPainting, ASoundingBarChangesThePictureOnlyAroundThatBar)
{
    // G4, bar 4, played by the host on channel 10.
    const auto unlit = paint();
    // No timer callback runs between the paints, so the editor has to read the keyboard state
    // while painting for the change to show.
    processor.keyboardState.noteOn(10, 67, 0.8f);
    const auto lit = paint();
    processor.keyboardState.noteOff(10, 67, 0.0f);
    const auto released = paint();

    int differing = 0;
    const auto area = differingArea(unlit, lit, differing);
    // The outermost glow ring lies 9 pixels out and is 2 pixels thick.
    // The cosmic bar's nebula clouds are wider than the bar and are not clipped to it.
    const auto bar = editor->barAreas[4];
    const auto cloudReach = GetParam().skin == Skin::cosmic && GetParam().mode == Mode::drawn ? 0.3f * bar.getWidth() : 0.0f;
    // Half of the ring's 2 pixels lies outside its centre line, so it ends at 9 + 1 = 10 pixels;
    // the extra half pixel allows for smoothed edges. For a cosmic bar 80 pixels wide in drawn
    // mode the clouds add 0.3 * 80 = 24, which gives 34.5 pixels at each side but still 10.5 above
    // and below.
    const auto around = bar.expanded(10.5f + cloudReach, 10.5f).getSmallestIntegerContainer();
    EXPECT_GT(differing, 2000) << "the lit bar must be plainly brighter";
    EXPECT_TRUE(around.contains(area)) << area.toString() << " lies outside " << around.toString();

    int left = 0;
    differingArea(unlit, released, left);
    EXPECT_EQ(left, 0) << "the bar goes dark at the next paint after the note-off";

    // A note with no bar (C#4) lights nothing.
    processor.keyboardState.noteOn(1, 61, 0.8f);
    differingArea(unlit, paint(), left);
    EXPECT_EQ(left, 0);
}

INSTANTIATE_TEST_SUITE_P(EditorPainting, EditorPainting,
                         testing::Values(PaintCase { Skin::cosmic, Mode::picture }, PaintCase { Skin::wooden, Mode::picture },
                                         PaintCase { Skin::cosmic, Mode::drawn }, PaintCase { Skin::wooden, Mode::drawn }),
                         [](const testing::TestParamInfo<PaintCase>& c) { return nameOf(c.param); });

// A separate type with the same set-up, so that its tests can be instantiated for picture mode
// alone; GoogleTest runs each test of a suite with all of that suite's parameters.
class PictureMode : public EditorPainting
{
};

TEST_P(PictureMode, DrawsOnlyThePictureWithTheSubtitlePlateOnTop)
{
    // A picture of one flat colour: anything else the paint drew would show against it.
    const juce::Colour flat { 0xFF336699u };
    // A reference into the editor, so assigning to it below replaces the picture that the next
    // paint uses.
    auto& picture = GetParam().skin == Skin::wooden ? editor->woodenBackground : editor->cosmicBackground;
    const auto size = picture.getBounds();
    // The new picture keeps the old size, so it is stretched by the same factors. Its memory is
    // not cleared on creation, which is why the fill on the next line has to follow.
    picture = juce::Image(juce::Image::ARGB, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType());
    picture.clear(picture.getBounds(), flat);

    const auto image = paint();
    juce::Image pictureAlone(juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g(pictureAlone);
        painting::drawStretchedPicture(g, picture, image.getWidth(), image.getHeight());
    }
    // The subtitle plate reaches 10 pixels beyond its area at the sides and 7 above and below.
    const auto plate = editor->subtitleArea.expanded(11.0f, 8.0f).getSmallestIntegerContainer();
    // The area above adds one pixel to each reach, 10 + 1 and 7 + 1, so smoothed edges of the
    // plate count as plate and not as stray drawing.
    int elsewhere = 0;
    int onPlate = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto differs = image.getPixelAt(x, y) != pictureAlone.getPixelAt(x, y);
            if (plate.contains(x, y))
                onPlate += differs ? 1 : 0;
            else
                elsewhere += differs ? 1 : 0;
        }
    EXPECT_EQ(elsewhere, 0) << "no panel, logo, title or bar body is drawn over the picture";
    // Guards against a plate that is missing or nearly so: the check before this one would pass
    // even if the subtitle were never drawn.
    EXPECT_GT(onPlate, plate.getWidth() * plate.getHeight() / 2);
}

TEST_P(PictureMode, StretchedCopyGivesExactlyThePixelsOfStretchingThePictureDirectly)
{
    for (const auto size : { juce::Point<int>(1280, 768), juce::Point<int>(1600, 960), juce::Point<int>(1001, 613) })
    {
        SCOPED_TRACE(size.toString());
        editor->setSize(size.x, size.y);
        const auto& picture = GetParam().skin == Skin::wooden ? editor->woodenBackground : editor->cosmicBackground;

        juce::Image direct(juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g(direct);
            painting::drawStretchedPicture(g, picture, size.x, size.y);
        }
        // A new cache for each size, so its first draw has to build the copy and the later ones
        // can reuse it.
        painting::StretchedPicture cache;
        juce::Image copied(juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g(copied);
            cache.draw(g, picture, size.x, size.y);
            // A second draw uses the kept copy.
            cache.draw(g, picture, size.x, size.y);
        }
        int differing = 0;
        differingArea(direct, copied, differing);
        EXPECT_EQ(differing, 0);

        // A repaint of part of the window: the same pixels there.
        juce::Image part(juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        {
            juce::Graphics g(part);
            // The clip covers x from 100 to 432 and y from 120 to 341, the same ranges the
            // sampling loops below walk through. Pixels outside it stay transparent and must not
            // be compared.
            g.reduceClipRegion(100, 120, 333, 222);
            cache.draw(g, picture, size.x, size.y);
        }
        // Steps of 7 and 5 give 32 rows of 67 samples, enough to catch a shifted copy. The
        // assertion ends the test at the first mismatch and so avoids thousands of messages.
        for (int y = 120; y < 342; y += 7)
            for (int x = 100; x < 433; x += 5)
                ASSERT_EQ(part.getPixelAt(x, y), direct.getPixelAt(x, y)) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(EditorPainting, PictureMode,
                         testing::Values(PaintCase { Skin::cosmic, Mode::picture }, PaintCase { Skin::wooden, Mode::picture }),
                         [](const testing::TestParamInfo<PaintCase>& c) { return nameOf(c.param); });

class DrawnMode : public EditorPainting
{
};

// Summed over red, green and blue (0 to 255 each), 60 is a step the eye sees at once.
bool clearlyDiffers(juce::Colour a, juce::Colour b)
{
    // The channels are widened to int before subtracting, so a negative difference does not wrap.
    // Greys of 100 and 120 differ by exactly 60 and do not count; one more step in any channel
    // does.
    return std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) + std::abs(a.getBlue() - b.getBlue()) > 60;
}

// Counts light lettering on a darker ground. The right and bottom edges are exclusive, and JUCE
// returns transparent black for a position outside the image, so such positions add nothing.
int brightPixels(const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y).getPerceivedBrightness() > 0.6f ? 1 : 0;
    return count;
}

TEST_P(DrawnMode, DrawsTheWholeSceneWithEveryBarOnItsPlate)
{
    // Without the logos the editor has to letter a title in their place, which is what the check
    // of the logo area further down relies on.
    editor->cosmicLogo = {};
    editor->woodenLogo = {};
    const auto image = paint();

    for (size_t i = 0; i < editor->barAreas.size(); ++i)
    {
        SCOPED_TRACE(Editor::noteLabels[i]);
        const auto bar = editor->barAreas[i];
        // Halfway between the rails, where no cloud of the bar's own nebula decides the colour.
        const auto body = image.getPixelAt(juce::roundToInt(bar.getCentreX()), juce::roundToInt(bar.getY() + 0.15f * bar.getHeight()));
        // Both samples must miss lettering and outlines. For the first cosmic bar at this size, x
        // 90.92, y 387.30, 79.85 x 337.03, the body is read at (131, 438) and the plate 8 pixels
        // to its left at (83, 556). Moving bars closer together could put the plate sample inside
        // a neighbour.
        const auto plate = image.getPixelAt(juce::roundToInt(bar.getX() - 8.0f), juce::roundToInt(bar.getCentreY()));
        EXPECT_TRUE(clearlyDiffers(body, plate)) << body.toString() << " against " << plate.toString();
        // The note name at the foot of the bar.
        const auto label = juce::Rectangle<float>(bar.getX(), bar.getBottom() - 26.0f, bar.getWidth(), 26.0f);
        // Cosmic note names are light on a dark bar and wooden ones dark on a light bar, so the
        // two skins count opposite ends of the brightness scale.
        const auto labelInk = GetParam().skin == Skin::cosmic ? brightPixels(image, label.toNearestInt())
                                                              : [&] {
                                                                    int dark = 0;
                                                                    const auto r = label.toNearestInt();
                                                                    for (int y = r.getY(); y < r.getBottom(); ++y)
                                                                        for (int x = r.getX(); x < r.getRight(); ++x)
                                                                            dark += image.getPixelAt(x, y).getPerceivedBrightness() < 0.35f;
                                                                    return dark;
                                                                }();
        EXPECT_GT(labelInk, 15);
        if (GetParam().skin == Skin::wooden)
        {
            // Red above green above blue is the order of a brown, whatever the exact shade of the
            // wood.
            EXPECT_GT(body.getRed(), body.getGreen());
            EXPECT_GT(body.getGreen(), body.getBlue());
        }
    }

    // The three panel titles and the title in place of the logo are lettered in light text.
    for (const auto& panel : { editor->performancePanelArea, editor->tonePanelArea, editor->ambiencePanelArea })
        EXPECT_GT(brightPixels(image, panel.withHeight(37.0f).reduced(10.0f, 0.0f).toNearestInt()), 30);
    EXPECT_GT(brightPixels(image, editor->logoArea.toNearestInt()), 200);
    // The header plate and the panels stand out from the backdrop beside them.
    const auto backdropBetweenPanels = image.getPixelAt(juce::roundToInt(editor->tonePanelArea.getX() - 5.0f),
                                                        juce::roundToInt(editor->tonePanelArea.getBottom() - 20.0f));
    // Both samples lie 20 pixels above the panel's bottom edge, so a backdrop that shades only
    // from top to bottom cannot account for a difference between them.
    const auto insidePanel = image.getPixelAt(juce::roundToInt(editor->tonePanelArea.getX() + 30.0f),
                                              juce::roundToInt(editor->tonePanelArea.getBottom() - 20.0f));
    EXPECT_NE(backdropBetweenPanels, insidePanel);
}

TEST_P(DrawnMode, DrawsTheLogoAtFullStrengthWhenOnlyTheBackgroundIsMissing)
{
    const auto image = paint();
    // Without this check a logo that failed to load would show up only as a low pixel count, as
    // the title would be lettered instead.
    ASSERT_TRUE((GetParam().skin == Skin::wooden ? editor->woodenLogo : editor->cosmicLogo).isValid());
    // The logo's letters are bright: many pixels, and the brightest nearly white or gold.
    const auto area = editor->logoArea.toNearestInt();
    EXPECT_GT(brightPixels(image, area), 2000);
    float brightest = 0.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax(brightest, image.getPixelAt(x, y).getPerceivedBrightness());
    EXPECT_GT(brightest, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(EditorPainting, DrawnMode,
                         testing::Values(PaintCase { Skin::cosmic, Mode::drawn }, PaintCase { Skin::wooden, Mode::drawn }),
                         [](const testing::TestParamInfo<PaintCase>& c) { return nameOf(c.param); });

// ---- stars, seeds and counts --------------------------------------------------------------

TEST(StarField, DrawsCountStarsWhereTheSeedsGeneratorPutsThemInTheThreeColours)
{
    const juce::Rectangle<float> area { 10.0f, 20.0f, 600.0f, 400.0f };
    constexpr int count = 90;
    constexpr float brightness = 0.78f;
    lumenharp::testing::RecordingContext context;
    {
        juce::Graphics g(context);
        painting::drawStarField(g, area, painting::seeds::background, count, brightness);
    }

    // Every star is a small circle; twinkles are lines through some of them.
    std::vector<lumenharp::testing::RecordingContext::Fill> stars;
    // The widest star is 0.45 + 1.55 = 2 pixels, just under the limit, and a circle's bounds are
    // square while a line's are not. Stars are kept in drawing order, so that index i below is
    // also the i-th star drawn.
    for (const auto& fill : context.fills)
        if (std::abs(fill.bounds.getWidth() - fill.bounds.getHeight()) < 1.0e-3f && fill.bounds.getWidth() < 2.01f)
            stars.push_back(fill);
    ASSERT_EQ(stars.size(), static_cast<size_t>(count));

    // Four draws per star from a generator seeded with "LUME": position, size, then alpha.
    juce::Random oracle(0x4C554D45);
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        const auto fx = oracle.nextFloat();
        const auto fy = oracle.nextFloat();
        const auto fs = oracle.nextFloat();
        // The alpha draw is discarded but has to be taken; without it the next star would be
        // compared with numbers one place out of step.
        oracle.nextFloat();
        const auto& star = stars[static_cast<size_t>(i)];
        EXPECT_NEAR(star.bounds.getCentreX(), area.getX() + fx * area.getWidth(), 1.0e-3f);
        EXPECT_NEAR(star.bounds.getCentreY(), area.getY() + fy * area.getHeight(), 1.0e-3f);
        EXPECT_NEAR(star.bounds.getWidth(), 0.45f + 1.55f * fs, 1.0e-3f);
        // Five is tested before seven, so star 35, divisible by both, is cyan, star 7 is magenta
        // and star 1 has the text colour.
        const auto expected = i % 5 == 0 ? lumenharp::palette::cosmicCyan
                              : i % 7 == 0 ? lumenharp::palette::cosmicMagenta
                                           : lumenharp::palette::cosmicText;
        EXPECT_EQ(star.colour.withAlpha(1.0f), expected);
        // In 8-bit alpha the limits are 0.08 * 255 = 20.4, rounded to 20, and 0.78 * 255 = 198.9,
        // rounded to 199.
        EXPECT_GE(star.colour.getAlpha(), juce::roundToInt(0.08f * 255));
        EXPECT_LE(star.colour.getAlpha(), juce::roundToInt(brightness * 255));
    }
}

TEST(StarField, BrightnessChangesOnlyHowBrightTheStarsAre)
{
    const auto record = [](float brightness) {
        lumenharp::testing::RecordingContext context;
        juce::Graphics g(context);
        painting::drawStarField(g, { 0.0f, 0.0f, 300.0f, 200.0f }, 568, 14, brightness);
        return context.fills;
    };
    const auto faint = record(0.3f);
    const auto bright = record(1.0f);
    ASSERT_EQ(faint.size(), bright.size());
    int brighter = 0;
    for (size_t i = 0; i < faint.size(); ++i)
    {
        EXPECT_EQ(faint[i].bounds, bright[i].bounds);
        // Single stars may round to the same alpha at both settings, so only the total has to show
        // that brightness has an effect; position and size must match fill by fill.
        brighter += bright[i].colour.getAlpha() > faint[i].colour.getAlpha() ? 1 : 0;
    }
    EXPECT_GT(brighter, 0);
}

TEST(StarField, CountsAndSeedsFollowTheWindowAndTheArea)
{
    struct Case
    {
        const char* what;
        int actual;
        int expected;
    };
    // The backdrop figures fit one star per 7 pixels with a floor: 1619 / 7 = 231.3 gives 231,
    // while 600 / 7 = 85.7 is raised to 90. The bar plate fits one per 18: 665 / 18 = 36.9 gives
    // 36, so fractions are cut off and not rounded. Bars fit 18 as well, 409 / 18 = 22.7 giving
    // 22, with a floor of 12.
    const Case cases[] = {
        { "backdrop, 600 wide", painting::backgroundStarCount(600), 90 },
        { "backdrop, 1619 wide", painting::backgroundStarCount(1619), 231 },
        { "bar plate, 665 wide", painting::barPlateStarCount(665), 36 },
        { "bar plate, 1619 wide", painting::barPlateStarCount(1619), 89 },
        { "panel at 15, seed", painting::panelStarSeed({ 15.0f, 166.0f, 494.0f, 274.0f }), 568 },
        { "panel 494 wide", painting::panelStarCount({ 15.0f, 166.0f, 494.0f, 274.0f }), 14 },
        { "panel 300 wide", painting::panelStarCount({ 15.0f, 166.0f, 300.0f, 274.0f }), 12 },
        { "bar 90 high", painting::barStarCount(90.0f), 12 },
        { "bar 409 high", painting::barStarCount(409.0f), 22 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // Bar 1 has the colours of bar 0 in reverse order, so these two neighbours do not look alike.
    EXPECT_EQ(painting::barNebulaColours(0), (std::array<juce::uint32, 3> { 0xFF7E36u, 0xF63DE7u, 0x44E0FFu }));
    EXPECT_EQ(painting::barNebulaColours(1), (std::array<juce::uint32, 3> { 0x44E0FFu, 0xF63DE7u, 0xFF7E36u }));
    EXPECT_FLOAT_EQ(painting::barLabelFontHeight(45.0f), 11.0f);
    EXPECT_FLOAT_EQ(painting::barLabelFontHeight(101.0f), 18.0f);
}

// ---- the subtitle ---------------------------------------------------------------------------

TEST(Subtitle, ShowsTheVersionTheHostSeesOnAPlateInTheDefaultTypeface)
{
    EXPECT_EQ(painting::subtitleText(), juce::String("FIELD-RESONANCE INSTRUMENT   v") + JucePlugin_VersionString);
    // The line above follows the build's version by itself; this one pins the number and has to be
    // changed together with it.
    EXPECT_TRUE(painting::subtitleText().endsWith("v1.0.0"));

    // The height is 0.34 of the area's height, held between 10 and 17: 20 * 0.34 = 6.8 becomes 10,
    // 60 * 0.34 = 20.4 becomes 17, and 41.2 * 0.34 = 14.008 is kept.
    EXPECT_FLOAT_EQ(painting::subtitlePlateFontHeight({ 0.0f, 0.0f, 300.0f, 20.0f }), 10.0f);
    EXPECT_FLOAT_EQ(painting::subtitlePlateFontHeight({ 0.0f, 0.0f, 300.0f, 60.0f }), 17.0f);
    EXPECT_NEAR(painting::subtitlePlateFontHeight({ 0.0f, 0.0f, 300.0f, 41.2f }), 14.008f, 1.0e-3f);

    for (const auto skin : { Skin::cosmic, Skin::wooden })
    {
        lumenharp::testing::RecordingContext context;
        {
            juce::Graphics g(context);
            painting::drawSubtitlePlate(g, skin, { 1000.0f, 40.0f, 260.0f, 41.2f });
        }
        // One font is recorded for each visible character and none for spaces, which makes 15 + 10
        // + 6 = 31 for this text. The exact count also keeps the loop below from passing on an
        // empty list.
        ASSERT_EQ(context.fontsOfText.size(), static_cast<size_t>(painting::subtitleText().removeCharacters(" ").length()));
        for (const auto& font : context.fontsOfText)
        {
            EXPECT_EQ(font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
            EXPECT_FALSE(font.isBold());
            EXPECT_NEAR(font.getHeight(), 14.008f, 1.0e-3f);
        }
        // Nothing at all for an empty area.
        lumenharp::testing::RecordingContext empty;
        {
            juce::Graphics g(empty);
            painting::drawSubtitlePlate(g, skin, { 1000.0f, 40.0f, 260.0f, 0.0f });
        }
        EXPECT_TRUE(empty.fills.empty());
        EXPECT_TRUE(empty.fontsOfText.empty());
    }
}
} // namespace
