// What a new user tripped on in a real window: a click that closes the preset list also acting
// on what lay under it, and the read-outs' tip that never showed.

#include "EditorOnScreen.h"
#include "ScreenPixels.h"

#include "editor/ControlNames.h"

#include <gtest/gtest.h>

namespace
{
using lumenharp::window::EditorOnScreen;

// A click where the hand is: the framework's menus look at the real pointer, not only at the
// events, to tell whether a click lands on the component they belong to.
void clickWithThePointerThere(EditorOnScreen& screen, juce::Point<int> position)
{
    lumenharp::window::movePointerTo(screen.editor->localPointToGlobal(position));
    EditorOnScreen::runFor(50);
    screen.click(position);
}

TEST(ClosingThePresetList, WithAClickOnTheLogoOnlyClosesItAndKeepsTheSkinAndThePreset)
{
    EditorOnScreen screen;
    auto& editor = *screen.editor;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        screen.click(editor.presetBox.getBounds().getCentre());
        ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr) << "the preset list did not open";

        clickWithThePointerThere(screen, editor.logoArea.getCentre().roundToInt());
        EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
        EditorOnScreen::runFor(200);

        EXPECT_EQ(editor.currentSkin, Skin::cosmic);
        EXPECT_EQ(editor.presetBox.getSelectedId(), 1);
        EXPECT_EQ(editor.processorRef.factoryPresetIndex.load(), 0);
    }

    // With the list closed the same click switches the skin, as ever.
    screen.click(editor.logoArea.getCentre().roundToInt());
    EditorOnScreen::runFor(100);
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
    clickWithThePointerThere(screen, editor.timbreSlider.getBounds().getCentre().translated(0, -editor.timbreSlider.getHeight() / 3));
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    EXPECT_EQ(editor.timbreSlider.getValue(), timbreBefore);

    screen.click(editor.presetBox.getBounds().getCentre());
    ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr);
    // A press that would strike the bar; the click stays within a tick, so look at the press.
    lumenharp::window::movePointerTo(editor.localPointToGlobal(editor.barAreas[4].getCentre().roundToInt()));
    EditorOnScreen::runFor(50);
    if (auto* peer = editor.getPeer())
    {
        const auto bar = editor.barAreas[4].getCentre();
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, bar, juce::ModifierKeys::leftButtonModifier,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
        EXPECT_FALSE(editor.processorRef.keyboardState.isNoteOn(1, LumenharpAudioProcessorEditor::rootNotes[4]));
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
    EXPECT_EQ(editor.tooltipWindow.getTipFor(editor).toStdString(), std::string(lumenharp::names::readOutHint));
    lumenharp::window::movePointerTo({ 0, 0 });
    EditorOnScreen::runFor(200);
}
} // namespace
