/*
 * Checks the editor as a screen reader and a resting pointer meet it, in a real window. Two tests
 * walk the accessibility tree below the editor's own handler into a map keyed by title, then read
 * descriptions and values or invoke the press action through the handlers found. The last test
 * moves the real pointer and asks the editor for its tip. Each test opens its own EditorOnScreen,
 * and the map holds bare pointers into it, so the screen must outlive the map.
 */
#include "EditorOnScreen.h"
#include "ScreenPixels.h"

#include "editor/ControlNames.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using lumenharp::window::EditorOnScreen;

// Every element a screen reader can reach below `handler`, by title.
void collect(const juce::AccessibilityHandler& handler, std::map<std::string, const juce::AccessibilityHandler*>& found)
{
    // The map holds one handler per title, so a title met again replaces the earlier handler.
    for (const auto* child : handler.getChildren())
    {
        if (child->getTitle().isNotEmpty())
            found[child->getTitle().toStdString()] = child;
        // Descends below untitled elements too; otherwise a titled control inside a plain
        // container would be missed.
        collect(*child, found);
    }
}

std::string valueOf(const juce::AccessibilityHandler& element)
{
    // A missing value interface and an empty value both give an empty string, so one check on the
    // result catches either.
    const auto* value = element.getValueInterface();
    return value == nullptr ? std::string() : value->getCurrentValueAsString().toStdString();
}

TEST(EditorAccessibility, AScreenReaderFindsEveryControlAndBarWithItsDescriptionAndValue)
{
    EditorOnScreen screen;
    auto* window = screen.editor->getAccessibilityHandler();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTitle(), "Lumenharp");

    std::map<std::string, const juce::AccessibilityHandler*> found;
    collect(*window, found);

    std::vector<std::string> valued { "Preset" };
    for (size_t i = 0; i < lumenharp::names::parameterTexts.size(); ++i)
    {
        const std::string title = lumenharp::names::parameterTexts[i].title;
        valued.push_back(title);
        // Entries 0 and 1 have no read-out element, so nine parameters give the read-outs of
        // entries 2 to 8.
        if (i >= 2) // the seven knobs' read-outs
            valued.push_back(title + " value");
    }
    for (const auto* bar : LumenharpAudioProcessorEditor::noteLabels)
        valued.emplace_back(bar);
    // Preset, parameters, read-outs and bars make 30 titles; a list that grows or shrinks stops
    // here until the numbers are revised.
    ASSERT_EQ(valued.size(), 1u + 9u + 7u + 13u);

    for (const auto& title : valued)
    {
        SCOPED_TRACE(title);
        // Must stop the test on a missing title: found[title] below would insert a null handler
        // and dereference it.
        ASSERT_EQ(found.count(title), 1u) << "not in the accessibility tree";
        EXPECT_FALSE(found[title]->getDescription().isEmpty());
        EXPECT_FALSE(valueOf(*found[title]).empty());
    }
    EXPECT_EQ(valueOf(*found["Preset"]), "Natural Field");
    EXPECT_EQ(valueOf(*found["Timbre value"]), "0.500");
    EXPECT_EQ(valueOf(*found["Delay Time value"]), "0 ms");

    ASSERT_EQ(found.count("Skin"), 1u);
    EXPECT_EQ(found["Skin"]->getDescription(), "Click: switch skin. Right-click: default skin, playing options and scale.");
}

TEST(EditorAccessibility, PressingABarPlaysItsNoteAtTheMousesVelocityAndReleasesIt)
{
    EditorOnScreen screen;
    std::map<std::string, const juce::AccessibilityHandler*> found;
    collect(*screen.editor->getAccessibilityHandler(), found);
    ASSERT_EQ(found.count("G4"), 1u);
    auto& bar = *found["G4"];
    EXPECT_EQ(valueOf(bar), "silent");

    juce::MidiBuffer played;
    ASSERT_TRUE(bar.getActions().invoke(juce::AccessibilityActionType::press));
    // G4 is MIDI note 67, counting from C4 as 60.
    EXPECT_TRUE(screen.processor.keyboardState.isNoteOn(1, 67));
    EXPECT_EQ(valueOf(bar), "sounding");
    // Moves the note events queued by the press into the buffer. The message loop has not run
    // since, so just the note-on is expected.
    screen.processor.keyboardState.processNextMidiBuffer(played, 0, 1, true);
    ASSERT_EQ(played.getNumEvents(), 1);
    const auto strike = (*played.begin()).getMessage();
    EXPECT_TRUE(strike.isNoteOn());
    EXPECT_EQ(strike.getVelocity(), 117);

    // Released after a short hold, as a click would.
    for (int waited = 0; waited < 5000 && screen.processor.keyboardState.isNoteOn(1, 67); waited += 50)
        EditorOnScreen::runFor(50);
    // The wait gives up after 5000 ms in steps of 50, so this check has to tell a release from a
    // timeout.
    EXPECT_EQ(valueOf(bar), "silent");

    // The logo's button switches the skin.
    ASSERT_TRUE(found["Skin"]->getActions().invoke(juce::AccessibilityActionType::press));
    EXPECT_EQ(screen.editor->currentSkin, Skin::wooden);
}

struct TipCase
{
    const char* place;
    // Computed from the open editor, in its own coordinates, so the points follow its layout.
    std::function<juce::Point<int>(const LumenharpAudioProcessorEditor&)> at;
    std::string tip;
};

TEST(EditorTips, TheLogoAndTheBarsTellWhatAClickDoesAndEveryControlHasATip)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    const TipCase places[] = {
        { "logo", [](const auto& e) { return e.logoArea.getCentre().roundToInt(); }, "Click: switch skin. Right-click: default skin, playing options and scale." },
        { "bars", [](const auto& e) { return e.barAreas[6].getCentre().roundToInt(); }, lumenharp::names::barArea.description },
        { "between the panels", [](const auto& e) { return e.headerArea.getBottomLeft().roundToInt().translated(4, 2); }, "" },
    };
    for (const auto& c : places)
    {
        SCOPED_TRACE(c.place);
        // The pointer moves in screen coordinates. The tip is asked for directly, so there is no
        // delay to wait out.
        lumenharp::window::movePointerTo(editor.localPointToGlobal(c.at(editor)));
        EXPECT_EQ(editor.getTooltip().toStdString(), c.tip);
    }
    lumenharp::window::movePointerTo({ 0, 0 });

    // The controls are of different types; their shared tooltip base lets one loop check them.
    for (auto* control : std::initializer_list<juce::SettableTooltipClient*> {
             &editor.presetBox, &editor.velocitySensitivitySlider, &editor.dynamicsSlider, &editor.timbreSlider,
             &editor.brightnessSlider, &editor.malletHardnessSlider, &editor.dampingSlider, &editor.reverbMixSlider,
             &editor.delayTimeSlider, &editor.stereoSpreadSlider, &editor.timbreLabel, &editor.delayTimeLabel })
        EXPECT_FALSE(control->getTooltip().isEmpty());
    // Only the beginning is compared, so the tip may go on after the description.
    EXPECT_TRUE(editor.timbreSlider.getTooltip().startsWith(lumenharp::names::parameterTexts[2].description));
}
} // namespace
