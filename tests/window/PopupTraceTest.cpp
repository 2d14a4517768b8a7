#include "EditorOnScreen.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using lumenharp::window::differingPixels;
using lumenharp::window::EditorOnScreen;

// Keeps the pictures of a failed comparison where the user can look at them.
void keepPictures(const std::string& name, const juce::Image& before, const juce::Image& after)
{
    const auto folder = juce::File(LUMENHARP_TEST_OUTPUT_DIR).getChildFile("popup-traces");
    folder.createDirectory();
    for (const auto& [suffix, picture] : { std::pair { "before", before }, std::pair { "after", after } })
    {
        juce::FileOutputStream out(folder.getChildFile(name + "-" + suffix + ".png"));
        if (out.openedOk())
        {
            out.setPosition(0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream(picture, out);
        }
    }
}

// A region repainted on its own antialiases the edges that its border cuts a little differently
// from a paint of the whole window (a step of up to about 14 in a channel was seen); anything
// left of a pop-up differs by far more.
constexpr int repaintEdgeTolerance = 32;

void expectSamePixels(const std::string& name, const juce::Image& expected, const juce::Image& shown)
{
    const auto differing = differingPixels(expected, shown, repaintEdgeTolerance);
    EXPECT_EQ(differing, 0) << name << ": pictures kept in test-output/popup-traces";
    if (differing != 0)
        keepPictures(name, expected, shown);
}

// One way of closing a pop-up that is open on the screen.
struct Closing
{
    const char* name;
    std::function<void(EditorOnScreen&, juce::Component& menu)> close;
    // Whether the choice changes what the window shows (another preset or skin).
    bool changesTheWindow;
};

void PrintTo(const Closing& c, std::ostream* os) { *os << c.name; }

// A point on nothing at all: below the bars, left of the plate, where a click neither plays nor
// switches anything (design point 30, 925 of the cosmic canvas, 1619 x 932).
juce::Point<int> emptySpot(const LumenharpAudioProcessorEditor& editor)
{
    return { editor.getWidth() * 30 / 1619, editor.getHeight() * 925 / 932 };
}

// The centre of entry `index` of an open menu: the menu's entries are its child components.
juce::Point<int> entryCentre(juce::Component& menu, int index)
{
    std::vector<juce::Component*> entries;
    std::function<void(juce::Component&)> collect = [&](juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (child->getNumChildComponents() == 0 && child->getHeight() > 0)
                entries.push_back(child);
            else
                collect(*child);
        }
    };
    collect(menu);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->getScreenY() < b->getScreenY(); });
    if (index >= static_cast<int>(entries.size()))
        return {};
    return menu.getLocalPoint(nullptr, entries[static_cast<size_t>(index)]->getScreenBounds().getCentre());
}

const Closing escape { "Escape", [](EditorOnScreen& s, juce::Component&) { s.press(juce::KeyPress(juce::KeyPress::escapeKey)); }, false };
const Closing clickBeside { "ClickBeside", [](EditorOnScreen& s, juce::Component&) { s.click(emptySpot(*s.editor)); }, false };

// On a display without a compositor the trace was left by some closings and not by others, as
// the server's events happened to fall; each way is tried several times.
constexpr int roundsPerWayOfClosing = 3;

// Opens a pop-up with `open` and closes it the way `closing` says, several times over, and
// checks after each time that the window shows what it paints, and (unless the choice changed
// it) what it showed before.
void expectNoTraceEachRound(const std::string& popup, const std::function<void(EditorOnScreen&)>& open,
                            const Closing& closing)
{
    EditorOnScreen screen;
    for (int round = 0; round < roundsPerWayOfClosing; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const auto name = popup + "-" + closing.name + "-" + std::to_string(round + 1);
        const auto before = screen.settledPixels();

        open(screen);
        auto* menu = EditorOnScreen::waitForMenu();
        ASSERT_NE(menu, nullptr) << popup << " did not open";
        // It covers part of the window.
        ASSERT_GT(differingPixels(before, screen.settledPixels()), 1000);

        closing.close(screen, *menu);
        EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
        screen.movePointerAway();
        const auto after = screen.settledPixels();

        expectSamePixels(name, screen.freshPaint(), after);
        if (! closing.changesTheWindow)
            expectSamePixels(name + "-unchanged", before, after);
    }
}

class PresetListOnScreen : public testing::TestWithParam<Closing>
{
};

TEST_P(PresetListOnScreen, LeavesNoTraceWhenItCloses)
{
    expectNoTraceEachRound(
        "preset", [](EditorOnScreen& s) { s.click(s.editor->presetBox.getBounds().getCentre()); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfClosing, PresetListOnScreen,
    testing::Values(
        escape, clickBeside,
        Closing { "ReturnOnTheShownPreset",
                  [](EditorOnScreen& s, juce::Component&) { s.press(juce::KeyPress(juce::KeyPress::returnKey)); }, false },
        Closing { "ClickOnAnotherPreset",
                  [](EditorOnScreen&, juce::Component& menu) { EditorOnScreen::clickIn(menu, entryCentre(menu, 3)); }, true }),
    [](const testing::TestParamInfo<Closing>& c) { return std::string(c.param.name); });

class SkinMenuOnScreen : public testing::TestWithParam<Closing>
{
};

TEST_P(SkinMenuOnScreen, LeavesNoTraceWhenItCloses)
{
    expectNoTraceEachRound(
        "skin", [](EditorOnScreen& s) { s.click(s.editor->logoArea.getCentre().roundToInt(), true); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfClosing, SkinMenuOnScreen,
    testing::Values(escape, clickBeside,
                    Closing { "ChoosingWooden",
                              [](EditorOnScreen&, juce::Component& menu) { EditorOnScreen::clickIn(menu, entryCentre(menu, 1)); },
                              true }),
    [](const testing::TestParamInfo<Closing>& c) { return std::string(c.param.name); });
} // namespace

