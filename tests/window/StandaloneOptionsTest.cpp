// The Standalone application's own window, as the application opens it, with its Options button:
// a click on it must not leave the keys there, and resetting everything asks first.

#include "EditorOnScreen.h"

#include "editor/StandaloneOptions.h"
#include "parameters/Parameters.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <gtest/gtest.h>

namespace
{
using lumenharp::window::EditorOnScreen;

constexpr int showMilliseconds = 400;

class StandaloneWindow : public testing::Test
{
protected:
    StandaloneWindow()
    {
        window = std::make_unique<juce::StandaloneFilterWindow>("Lumenharp", juce::Colours::black, nullptr, false);
        window->setTopLeftPosition(40, 30);
        window->setVisible(true);
        EditorOnScreen::runFor(showMilliseconds);
        window->toFront(true);
        EditorOnScreen::runFor(showMilliseconds);
    }

    ~StandaloneWindow() override
    {
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState(0);
        EditorOnScreen::runFor(100);
        window.reset();
        EditorOnScreen::runFor(100);
    }

    // The one visible button that reads "Options", where the user finds it.
    juce::Button* optionsButton() const
    {
        for (auto* child : window->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->isVisible()
                                                                       && button->getButtonText() == "Options")
                return button;
        return nullptr;
    }

    void clickOptions()
    {
        auto* button = optionsButton();
        ASSERT_NE(button, nullptr);
        EditorOnScreen::clickIn(*window, button->getBounds().getCentre());
    }

    // A key where the framework delivers the user's keys: to the window's focused component.
    void press(const juce::KeyPress& key)
    {
        if (auto* peer = window->getPeer())
            peer->handleKeyPress(key);
        EditorOnScreen::runFor(150);
    }
    // A key delivered to whatever pop-up has the keys now (a menu, a question).
    static void pressInPopUp(const juce::KeyPress& key)
    {
        if (auto* popup = EditorOnScreen::openMenu())
            if (auto* peer = popup->getPeer())
                peer->handleKeyPress(key);
        EditorOnScreen::runFor(150);
    }

    float brightness() const
    {
        return window->getAudioProcessor()->getParameters()[3]->getValue();
    }
    void moveBrightness()
    {
        auto* parameter = window->getAudioProcessor()->getParameters()[3];
        parameter->setValueNotifyingHost(parameter->getDefaultValue() * 0.5f);
        EditorOnScreen::runFor(100);
    }

    std::unique_ptr<juce::StandaloneFilterWindow> window;
};

TEST_F(StandaloneWindow, ReturnAfterTheOptionsMenuWasClosedWithEscapeDoesNotOpenItAgain)
{
    clickOptions();
    ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr) << "the Options menu did not open";
    pressInPopUp(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_EQ(EditorOnScreen::waitForMenu(false), nullptr);

    press(juce::KeyPress(juce::KeyPress::returnKey));
    EditorOnScreen::runFor(300);
    EXPECT_EQ(EditorOnScreen::openMenu(), nullptr) << "Return opened the Options menu again";
    // And the keys went on to the instrument's window, not to the button.
    EXPECT_FALSE(optionsButton()->hasKeyboardFocus(false));
}

TEST_F(StandaloneWindow, ResettingToTheDefaultStateAsksFirstAndKeepsEverythingUnlessTheUserSaysReset)
{
    ASSERT_EQ(window->getAudioProcessor()->getParameters()[3]->getName(64), "Brightness");
    moveBrightness();
    const auto moved = brightness();
    ASSERT_NE(moved, window->getAudioProcessor()->getParameters()[3]->getDefaultValue());

    // Up then Return, as the user did: the last entry, the reset.
    for (const auto& answer : { juce::KeyPress(juce::KeyPress::returnKey), juce::KeyPress(juce::KeyPress::escapeKey) })
    {
        SCOPED_TRACE("answered with " + answer.getTextDescription().toStdString());
        clickOptions();
        ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr);
        pressInPopUp(juce::KeyPress(juce::KeyPress::upKey));
        pressInPopUp(juce::KeyPress(juce::KeyPress::returnKey));

        auto* question = dynamic_cast<juce::AlertWindow*>(EditorOnScreen::waitForMenu());
        ASSERT_NE(question, nullptr) << "no question before the reset";
        EXPECT_EQ(question->getName(), lumenharp::standalone::OptionsButton::resetQuestionTitle);
        EXPECT_EQ(brightness(), moved) << "reset before the answer";

        pressInPopUp(answer);
        EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
        EXPECT_EQ(brightness(), moved) << "a key out of habit reset everything";
    }

    clickOptions();
    ASSERT_NE(EditorOnScreen::waitForMenu(), nullptr);
    pressInPopUp(juce::KeyPress(juce::KeyPress::upKey));
    pressInPopUp(juce::KeyPress(juce::KeyPress::returnKey));
    auto* question = dynamic_cast<juce::AlertWindow*>(EditorOnScreen::waitForMenu());
    ASSERT_NE(question, nullptr);
    // Kept where a reader can look at the question.
    juce::File(LUMENHARP_TEST_OUTPUT_DIR).createDirectory();
    if (juce::FileOutputStream out(juce::File(LUMENHARP_TEST_OUTPUT_DIR).getChildFile("standalone-reset-question.png"));
        out.openedOk())
    {
        out.setPosition(0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream(question->createComponentSnapshot(question->getLocalBounds()), out);
    }
    pressInPopUp(juce::KeyPress('r'));
    EXPECT_EQ(EditorOnScreen::waitForMenu(false), nullptr);
    EditorOnScreen::runFor(300);
    EXPECT_EQ(brightness(), window->getAudioProcessor()->getParameters()[3]->getDefaultValue());
    // The new instrument's window has the same button in place.
    EXPECT_NE(optionsButton(), nullptr);
}
} // namespace
