#include "editor/LumenharpAudioProcessorEditor.h"

#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;

// Collects what the window asks to have repainted, as the framework reports it to a cached
// image of the component (the window's own requests and its controls').
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        everything = true;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return true;
    }
    void releaseResources() override {}

    bool everything = false;
    juce::RectangleList<int> areas;
};

// Where two pictures differ: empty when every pixel is the same.
std::string differences(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return "sizes differ";
    int count = 0;
    juce::Point<int> first;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y) && count++ == 0)
                first = { x, y };
    return count == 0 ? std::string() : std::to_string(count) + " pixels, the first at " + first.toString().toStdString();
}

// A picture of the design canvas's size with detail everywhere, so that a region painted from
// the wrong place or missed out would show.
juce::Image standInPicture()
{
    constexpr int designWidth = 1619;
    constexpr int designHeight = 971;
    juce::Image picture(juce::Image::RGB, designWidth, designHeight, true);
    juce::Graphics g(picture);
    g.setGradientFill(juce::ColourGradient(juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::orange,
                                           static_cast<float>(designWidth), static_cast<float>(designHeight), false));
    g.fillAll();
    return picture;
}

class BarLights : public testing::Test
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<Editor>(processor);
        // Both skins in picture mode: the embedded pictures, or a stand-in where they are absent.
        for (auto* picture : { &editor->cosmicBackground, &editor->woodenBackground })
            if (! picture->isValid())
                *picture = standInPicture();
        // The host shows the window; a hidden one would ignore every repaint.
        editor->setVisible(true);
        tick();
    }

    // One timer tick, returning what it asked to repaint.
    std::unique_ptr<RepaintRecorder> tick()
    {
        auto recorder = std::make_unique<RepaintRecorder>();
        auto* seen = recorder.get();
        editor->setCachedComponentImage(recorder.release());
        // Installing it counts as a change of everything; only the tick's own requests matter.
        *seen = {};
        editor->timerCallback();
        auto result = std::make_unique<RepaintRecorder>(*seen);
        editor->setCachedComponentImage(nullptr);
        return result;
    }

    juce::Image paintedFully() { return editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f); }

    // `before` with only the recorded areas painted again, as the framework repaints a window.
    juce::Image repaintedOver(const juce::Image& before, const RepaintRecorder& asked)
    {
        auto image = before.createCopy();
        juce::Graphics g(image);
        if (! asked.everything)
            g.reduceClipRegion(asked.areas);
        editor->paintEntireComponent(g, true);
        return image;
    }

    void hostNote(bool on, int note)
    {
        // Channel 10, as a drum-mapped host track would send it.
        constexpr int hostChannel = 10;
        if (on)
            processor.keyboardState.noteOn(hostChannel, note, 0.8f);
        else
            processor.keyboardState.noteOff(hostChannel, note, 0.0f);
    }

    LumenharpAudioProcessor processor;
    lumenharp::testing::TemporaryHome temporaryHome;
    std::unique_ptr<Editor> editor;
};

TEST_F(BarLights, IdleTicksRepaintNothing)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto asked = tick();
        EXPECT_FALSE(asked->everything);
        EXPECT_TRUE(asked->areas.isEmpty());
    }
    hostNote(true, 67);
    tick();
    // Held, not changing: nothing more to repaint.
    const auto asked = tick();
    EXPECT_TRUE(asked->areas.isEmpty());
}

TEST_F(BarLights, ALightChangeRepaintsOnlyAroundItsBar)
{
    const auto& g4 = editor->barAreas[4];
    for (const bool on : { true, false })
    {
        SCOPED_TRACE(on ? "lit" : "released");
        hostNote(on, 67);
        const auto asked = tick();
        EXPECT_FALSE(asked->everything);
        // The glow's outermost ring, 9 pixels out, lies inside what is repainted...
        EXPECT_TRUE(asked->areas.containsRectangle(g4.expanded(10.0f).getSmallestIntegerContainer()));
        // ...and neither a neighbour's body nor the controls above are touched.
        const auto bounds = asked->areas.getBounds();
        EXPECT_FALSE(bounds.intersects(editor->barAreas[2].getSmallestIntegerContainer()));
        EXPECT_FALSE(bounds.intersects(editor->barAreas[6].getSmallestIntegerContainer()));
        EXPECT_FALSE(bounds.intersects(editor->timbreSlider.getBounds()));
    }
}

TEST_F(BarLights, ARepaintTakesInTheWholeLightOfALitNeighbour)
{
    hostNote(true, 69); // A4, bar 5
    tick();
    hostNote(true, 67); // G4, bar 4, whose light overlaps A4's
    const auto asked = tick();
    const auto whole = [](const juce::Rectangle<float>& bar) { return bar.expanded(10.0f).getSmallestIntegerContainer(); };
    EXPECT_TRUE(asked->areas.containsRectangle(whole(editor->barAreas[4])));
    EXPECT_TRUE(asked->areas.containsRectangle(whole(editor->barAreas[5])));
    EXPECT_FALSE(asked->areas.getBounds().intersects(editor->barAreas[7].getSmallestIntegerContainer()));
}

struct LightCase
{
    const char* name;
    Skin skin;
    bool picture; // false: the picture failed to decode and everything is drawn
    std::vector<int> notesOn;
    std::vector<int> notesOffAfterwards;
};

// The window before a change with only the requested areas painted again must equal the window
// painted whole after it. (This holds for shapes and for pictures copied without scaling; a
// picture stretched while painting comes out one shade different along the right edge of a
// repainted area, so the skins' pictures must reach the window already stretched.)
class PartialRepaint : public BarLights, public testing::WithParamInterface<LightCase>
{
};

void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PartialRepaint, GivesExactlyThePixelsOfAFullRepaint)
{
    const auto& c = GetParam();
    editor->setSkin(c.skin);
    if (! c.picture)
        (c.skin == Skin::wooden ? editor->woodenBackground : editor->cosmicBackground) = juce::Image();
    tick();

    for (const auto* step : { &c.notesOn, &c.notesOffAfterwards })
    {
        if (step->empty())
            continue;
        const auto before = paintedFully();
        for (const auto note : *step)
            hostNote(step == &c.notesOn, note);
        const auto asked = tick();

        // Never the whole window: the knobs stay as they are. Without the picture a band across
        // the whole width is repainted, for the drawn bars' clouds.
        EXPECT_FALSE(asked->everything);
        EXPECT_FALSE(asked->areas.intersects(editor->timbreSlider.getBounds()));
        if (! c.picture)
        {
            EXPECT_EQ(asked->areas.getBounds().getWidth(), editor->getWidth());
        }
        EXPECT_EQ(differences(repaintedOver(before, *asked), paintedFully()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skins, PartialRepaint,
    testing::Values(LightCase { "CosmicOneBar", Skin::cosmic, true, { 60 }, { 60 } },
                    LightCase { "CosmicNeighbours", Skin::cosmic, true, { 64, 66, 67 }, { 66 } },
                    LightCase { "WoodenEnds", Skin::wooden, true, { 60, 81 }, { 60, 81 } },
                    LightCase { "WoodenNeighbours", Skin::wooden, true, { 71, 72 }, { 72 } },
                    LightCase { "CosmicDrawn", Skin::cosmic, false, { 69 }, { 69 } },
                    LightCase { "WoodenDrawn", Skin::wooden, false, { 62, 64 }, { 62 } },
                    LightCase { "CosmicDrawnEveryBar", Skin::cosmic, false,
                                { 60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81 }, { 60, 66, 71, 76, 81 } }),
    [](const testing::TestParamInfo<LightCase>& c) { return std::string(c.param.name); });

TEST_F(BarLights, ANoteShorterThanATickCaughtByAPaintIsPutRight)
{
    hostNote(true, 72);
    // Something else redraws the window while the note sounds, and painting asks whether the
    // bar C5 is lit...
    const auto lit = paintedFully();
    ASSERT_TRUE(editor->isBarSounding(7));
    hostNote(false, 72);
    // ...and the note is over before the next tick: the bar painted lit is repainted unlit.
    const auto asked = tick();
    EXPECT_TRUE(asked->areas.containsRectangle(editor->barAreas[7].getSmallestIntegerContainer()));
    EXPECT_EQ(differences(repaintedOver(lit, *asked), paintedFully()), "");
}
} // namespace
