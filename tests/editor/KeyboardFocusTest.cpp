/*
 * Checks who gets the keyboard in the editor: the host after a mouse click, the controls once Tab
 * has reached them. Both tests send clicks and keys through the peer of a focused window, then
 * compare the processor's values and the framework's focused component. The first clicks control
 * after control and expects the keys that follow to change nothing. The second walks the Tab order
 * with one editor, so its steps build on each other and their order matters. Where the editor
 * reacts asynchronously, the message loop is run before looking.
 */
#include "FocusedWindow.h"

#include "editor/LumenharpAudioProcessorEditor.h"
#include "parameters/Parameters.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Editor = LumenharpAudioProcessorEditor;

// Keys a user presses meaning them for the host: transport, arrows, paging, letters.
const std::vector<juce::KeyPress> hostKeys {
    juce::KeyPress(juce::KeyPress::upKey),       juce::KeyPress(juce::KeyPress::downKey),
    juce::KeyPress(juce::KeyPress::leftKey),     juce::KeyPress(juce::KeyPress::rightKey),
    juce::KeyPress(juce::KeyPress::pageUpKey),   juce::KeyPress(juce::KeyPress::pageDownKey),
    juce::KeyPress(juce::KeyPress::homeKey),     juce::KeyPress(juce::KeyPress::endKey),
    juce::KeyPress(juce::KeyPress::returnKey),   juce::KeyPress(juce::KeyPress::spaceKey, {}, ' '),
    juce::KeyPress('a', {}, 'a'),                juce::KeyPress('+', {}, '+'),
    juce::KeyPress('-', {}, '-'),                juce::KeyPress(juce::KeyPress::escapeKey),
};

// The temporary home is declared first so that it is in place before the processor and editor are
// built, and is removed after them.
class EditorKeyboardFocus : public testing::Test
{
protected:
    // A snapshot in table order of the plain values. Comparing two of them is exact, so the
    // smallest step counts as a change.
    std::array<float, lumenharp::parameters::numParameters> parameterValues()
    {
        std::array<float, lumenharp::parameters::numParameters> values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = processor.apvts.getRawParameterValue(lumenharp::parameters::table[i].identifier)->load();
        return values;
    }

    lumenharp::testing::TemporaryHome temporaryHome;
    LumenharpAudioProcessor processor;
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(processor);
    lumenharp::testing::FocusedWindow window { *editor };
};

struct ClickedControl
{
    const char* name;
    // Looks the control up in the editor it is given, so the list itself holds no reference to a
    // particular editor.
    std::function<juce::Component&(Editor&)> control;
};

TEST_F(EditorKeyboardFocus, NoKeyMovesAnythingAfterAClickOnAnyControl)
{
    const ClickedControl clicked[] = {
        { "preset selector", [](Editor& e) -> juce::Component& { return e.presetBox; } },
        { "velocity slider", [](Editor& e) -> juce::Component& { return e.velocitySensitivitySlider; } },
        { "dynamics slider", [](Editor& e) -> juce::Component& { return e.dynamicsSlider; } },
        { "timbre knob", [](Editor& e) -> juce::Component& { return e.timbreSlider; } },
        { "brightness knob", [](Editor& e) -> juce::Component& { return e.brightnessSlider; } },
        { "hardness knob", [](Editor& e) -> juce::Component& { return e.malletHardnessSlider; } },
        { "damping knob", [](Editor& e) -> juce::Component& { return e.dampingSlider; } },
        { "reverb knob", [](Editor& e) -> juce::Component& { return e.reverbMixSlider; } },
        { "delay knob", [](Editor& e) -> juce::Component& { return e.delayTimeSlider; } },
        { "spread knob", [](Editor& e) -> juce::Component& { return e.stereoSpreadSlider; } },
        { "timbre read-out", [](Editor& e) -> juce::Component& { return e.timbreLabel; } },
        { "delay read-out", [](Editor& e) -> juce::Component& { return e.delayTimeLabel; } },
    };
    for (const auto& c : clicked)
    {
        SCOPED_TRACE(c.name);
        // A press and release without a drag, which moves nothing.
        window.click(c.control(*editor).getBounds().getCentre());
        // Taken after the click, so that the comparison below judges the keys alone.
        const auto before = parameterValues();
        const auto presetBefore = processor.factoryPresetIndex.load();

        for (const auto& key : hostKeys)
            window.press(key);

        EXPECT_EQ(parameterValues(), before);
        EXPECT_EQ(processor.factoryPresetIndex.load(), presetBefore);
        // The selector reports a choice later than it shows it, so its text is checked as well as
        // the processor's index.
        EXPECT_EQ(editor->presetBox.getText(), "Natural Field");
        // The keys went to the window itself, which holds no control's focus after a click.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_TRUE(focused == nullptr || focused == editor.get()) << (focused != nullptr ? focused->getTitle() : "");
    }
}

TEST_F(EditorKeyboardFocus, TabBringsTheFocusToTheSelectorOnPurposeWithARingAndThenItsKeysWork)
{
    // A click on nothing at all, below the bars (design point 30, 925 of the 1619 x 932 canvas).
    window.click({ editor->getWidth() * 30 / 1619, editor->getHeight() * 925 / 932 });
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    // The steps below depend on the selector having the focus, so the test stops here if it does
    // not.
    ASSERT_TRUE(editor->presetBox.hasKeyboardFocus(false));
    // The ring is drawn once the framework has caught up with the focus change.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    // Three pixels out and one back in is two pixels left of the selector's edge, at mid height:
    // outside the selector itself, where just the ring can give this colour.
    const auto ringArea = editor->presetBox.getBounds().expanded(3);
    const auto picture = editor->createComponentSnapshot(editor->getLocalBounds());
    const auto ring = picture.getPixelAt(ringArea.getX() + 1, ringArea.getCentreY());
    EXPECT_EQ(ring.getARGB(), 0xFF44E0FFu) << ring.toDisplayString(true);

    // One entry down from the first preset is index 1, whose delay of 318 ms shows that the preset
    // was applied and not merely displayed.
    window.press(juce::KeyPress(juce::KeyPress::downKey));
    // The selector reports its new choice asynchronously.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(processor.factoryPresetIndex.load(), 1);
    EXPECT_FLOAT_EQ(processor.apvts.getRawParameterValue(lumenharp::parameters::delayTime)->load(), 318.0f);

    // Further Tabs go on to the sliders and knobs, in reading order; Escape gives the keys back.
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_TRUE(editor->velocitySensitivitySlider.hasKeyboardFocus(false));
    // Two Tabs, because another stop lies between the velocity slider and the timbre knob.
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_TRUE(editor->timbreSlider.hasKeyboardFocus(false));
    // A knob's read-out is a stop of its own, directly after the knob.
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    EXPECT_TRUE(editor->timbreLabel.hasKeyboardFocus(false));
    window.press(juce::KeyPress(juce::KeyPress::escapeKey));
    // Escape gives the focus to the editor itself, so the next Tab starts again at the selector.
    EXPECT_TRUE(editor->hasKeyboardFocus(false));

    // And a click anywhere takes the focus back from a control Tab had reached.
    window.press(juce::KeyPress(juce::KeyPress::tabKey));
    ASSERT_TRUE(editor->presetBox.hasKeyboardFocus(false));
    window.click(editor->timbreSlider.getBounds().getCentre());
    EXPECT_TRUE(editor->hasKeyboardFocus(false));
}
} // namespace
