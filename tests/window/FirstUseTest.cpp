// What a new user tripped on in a real window: a click that closes the preset list also acting
// on what lay under it, and the read-outs' tip that never showed.

#include "EditorOnScreen.h"
#include "MenuEntries.h"
#include "ScreenPixels.h"

#include "editor/ControlNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using lumenharp::window::EditorOnScreen;

// A click where the hand is: the framework's menus look at the real pointer, not only at the
// events, to tell whether a click lands on the component they belong to.
void clickWithThePointerThere(EditorOnScreen& screen, juce::Point<int> position)
{
    // The position is in the editor's coordinates, while the pointer needs the screen's; the click
    // below takes the former again.
    lumenharp::window::movePointerTo(screen.editor->localPointToGlobal(position));
    // Lets the message loop notice the new pointer position before the press arrives.
    EditorOnScreen::runFor(50);
    screen.click(position);
}

TEST(ClosingThePresetList, WithAClickOnTheLogoOnlyClosesItAndKeepsTheSkinAndThePreset)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    // The second round shows that the list opens again after being closed this way, and that the
    // outcome is the same.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        screen.click(editor.presetBox.getBounds().getCentre());
        ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr) << "the preset list did not open";

        clickWithThePointerThere(screen, editor.logoArea.getCentre().roundToInt());
        // Returns null as soon as no menu is showing; a menu still open after the five-second
        // deadline comes back as non-null and fails here.
        EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
        // Gives a late effect of the closing click time to appear, so that the checks below do not
        // pass too early.
        EditorOnScreen::runFor(200);

        EXPECT_EQ(editor.currentSkin, Skin::cosmic);
        // Combo box ids start at 1, because 0 means no selection, while the preset index starts at
        // 0: both lines name the first preset.
        EXPECT_EQ(editor.presetBox.getSelectedId(), 1);
        EXPECT_EQ(editor.processorRef.factoryPresetIndex.load(), 0);
    }

    // With the list closed the same click switches the skin, as ever.
    screen.click(editor.logoArea.getCentre().roundToInt());
    EditorOnScreen::runFor(100);
    // Also shows that the rounds aimed at a live spot: a click that missed the logo would have
    // left the skin alone there too.
    EXPECT_EQ(editor.currentSkin, Skin::wooden);
    lumenharp::window::movePointerTo({ 0, 0 });
}

TEST(ClosingThePresetList, WithAClickOnABarOrAKnobPlaysNothingAndMovesNothing)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    const auto timbreBefore = editor.timbreSlider.getValue();

    screen.click(editor.presetBox.getBounds().getCentre());
    ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr);
    // The point lies a third of the knob's height above its centre: for a height of 90, 30 pixels
    // up.
    clickWithThePointerThere(screen, editor.timbreSlider.getBounds().getCentre().translated(0, -editor.timbreSlider.getHeight() / 3));
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    // Exact equality is meant, since nothing may write to the slider between the two readings.
    EXPECT_EQ(editor.timbreSlider.getValue(), timbreBefore);

    screen.click(editor.presetBox.getBounds().getCentre());
    ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr);
    // A press that would strike the bar; the click stays within a tick, so look at the press.
    lumenharp::window::movePointerTo(editor.localPointToGlobal(editor.barAreas[4].getCentre().roundToInt()));
    EditorOnScreen::runFor(50);
    if (auto* peer = editor.getPeer())
    {
        const auto bar = editor.barAreas[4].getCentre();
        // Sent by hand because screen.click releases the button at once, leaving no moment to look
        // at the keyboard state while it is down.
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, bar, juce::ModifierKeys::leftButtonModifier,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
        EXPECT_FALSE(editor.processorRef.keyboardState.isNoteOn(1, LumenharpAudioProcessorEditor::rootNotes[4]));
        // The button must come up again even though the press did nothing, or the framework would
        // go on treating later moves as a drag.
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, bar, {}, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    lumenharp::window::movePointerTo({ 0, 0 });
}

TEST(ReadOutTip, ShowsWhenThePointerRestsOnAReadOut)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    // Long past the tip's delay, and a fresh entry into the read-out, as a hand would make.
    lumenharp::window::movePointerTo(editor.localPointToGlobal(editor.timbreLabel.getBounds().getCentre().translated(-3, 0)));
    EditorOnScreen::runFor(300);
    lumenharp::window::movePointerTo(editor.localPointToGlobal(editor.timbreLabel.getBounds().getCentre()));
    EditorOnScreen::runFor(2000);

    EXPECT_TRUE(editor.tooltipWindow.isVisible());
    // The text is asked of the editor, not of the label under the pointer, so the editor must
    // itself work out which read-out is meant.
    EXPECT_EQ(editor.tooltipWindow.getTipFor(editor).toStdString(), std::string(lumenharp::names::readOutHint));
    lumenharp::window::movePointerTo({ 0, 0 });
    // Lets the message loop see the pointer leave before the window is destroyed.
    EditorOnScreen::runFor(200);
}
} // namespace

namespace
{

// A click on entry `index` of an open menu, with the hand moved there first: the menu follows
// the real pointer.
void chooseEntry(juce::Component& menu, int index)
{
    // Entries count from 0 at the top. An index past the last gives the menu's origin, so the
    // click would then miss the intended entry.
    const auto entry = lumenharp::testing::menuEntryCentre(menu, index);
    lumenharp::window::movePointerTo(menu.localPointToGlobal(entry));
    // About ten of the menu's own 20 ms looks at the pointer.
    EditorOnScreen::runFor(200);
    // Choosing an entry closes the menu and may delete it, so callers must not use the reference
    // afterwards.
    EditorOnScreen::clickIn(menu, entry);
}

// Reads the value in the parameter's own units, not the host's 0 to 1 scale. The identifier must
// exist: an unknown one gives a null pointer here.
float plainValue(LumenharpAudioProcessor& processor, const char* identifier)
{
    return processor.apvts.getRawParameterValue(identifier)->load();
}

TEST(ControlMenu, ARightDragOnAKnobMovesNothingAndItsMenuResetsItToItsDefault)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    auto* timbre = editor.processorRef.apvts.getParameter("timbre");
    // Takes a normalised value; 0.3 reads back as 0.3 below because timbre's own range matches
    // that scale.
    timbre->setValueNotifyingHost(0.3f);
    EditorOnScreen::runFor(100);

    const auto knob = editor.timbreSlider.getBounds().getCentre();
    lumenharp::window::movePointerTo(editor.localPointToGlobal(knob));
    EditorOnScreen::runFor(50);
    // Hover, right press, drag 40 pixels up, release. The release repeats the drag's offset, so
    // the pointer does not jump back to where it started.
    if (auto* peer = editor.getPeer())
        for (const auto& [dy, buttons] : { std::pair { 0, juce::ModifierKeys() },
                                           std::pair { 0, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier) },
                                           std::pair { -40, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier) },
                                           std::pair { -40, juce::ModifierKeys() } })
        {
            // Menus read the held buttons from this global state, so it has to agree with each
            // event before the event is delivered.
            juce::ModifierKeys::currentModifiers = buttons;
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, knob.translated(0, dy).toFloat(), buttons,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   juce::Time::currentTimeMillis());
        }
    auto* menu = EditorOnScreen::waitForMenu();
    ASSERT_NE(menu, nullptr) << "a right-click on the knob opened no menu";
    EXPECT_FLOAT_EQ(plainValue(editor.processorRef, "timbre"), 0.3f);

    // Entry 1 resets the knob; entry 0 opens the field for typing a value, as the next test uses
    // it.
    chooseEntry(*menu, 1);
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    EXPECT_FLOAT_EQ(plainValue(editor.processorRef, "timbre"), 0.5f);
    lumenharp::window::movePointerTo({ 0, 0 });
}

TEST(ControlMenu, TypeAValueOnAHorizontalSliderOpensAFieldOverItThatSetsIt)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    const auto slider = editor.velocitySensitivitySlider.getBounds().getCentre();
    lumenharp::window::movePointerTo(editor.localPointToGlobal(slider));
    EditorOnScreen::runFor(50);
    screen.click(slider, true);
    auto* menu = EditorOnScreen::waitForMenu();
    ASSERT_NE(menu, nullptr);
    // The right-click landed on the slider's middle and must not have dragged the value there from
    // 0.86.
    EXPECT_FLOAT_EQ(plainValue(editor.processorRef, "velocitySensitivity"), 0.86f);

    chooseEntry(*menu, 0);
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    EditorOnScreen::runFor(100);
    // Has to hold before any key is sent, since the presses below are meant for this field.
    ASSERT_TRUE(editor.sliderValueField.isBeingEdited());
    EXPECT_TRUE(editor.velocitySensitivitySlider.getBounds().contains(editor.sliderValueField.getBounds().getCentre()));
    // Kept where a reader can look at it, in both skins' turn.
    juce::File(LUMENHARP_TEST_OUTPUT_DIR).createDirectory();
    // The picture is a by-product: if the file cannot be opened, the test goes on without it.
    if (juce::FileOutputStream out(juce::File(LUMENHARP_TEST_OUTPUT_DIR).getChildFile("slider-value-field.png")); out.openedOk())
    {
        // The stream opens an existing file at its end, so an earlier picture has to be cut away
        // first.
        out.setPosition(0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream(screen.freshPaint(), out);
    }

    // The typed text has to replace what the field held; added to an old 0.86 it would not read as
    // 0.42.
    for (const auto character : juce::String("0.42"))
        screen.press(juce::KeyPress(static_cast<int>(character), {}, character));
    screen.press(juce::KeyPress(juce::KeyPress::returnKey));
    EditorOnScreen::runFor(100);
    // The tolerance covers float rounding on the way through the normalised scale.
    EXPECT_NEAR(plainValue(editor.processorRef, "velocitySensitivity"), 0.42f, 1.0e-6f);
    EXPECT_FALSE(editor.sliderValueField.isVisible());
    lumenharp::window::movePointerTo({ 0, 0 });
}
} // namespace
