#include "editor/StandaloneOptions.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if JucePlugin_Build_Standalone
    #include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
    #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#endif

namespace lumenharp::standalone
{
namespace
{
// The framework's menu, entry for entry: its item ids are what its window's handleMenuResult takes.
constexpr int audioSettingsItem = 1;
constexpr int saveStateItem = 2;
constexpr int loadStateItem = 3;
constexpr int resetItem = 4;

#if JucePlugin_Build_Standalone
juce::StandaloneFilterWindow* standaloneWindow(juce::Component* component)
{
    return dynamic_cast<juce::StandaloneFilterWindow*>(component);
}
#endif

// The framework's button: the window's own child that reads "Options".
juce::Button* frameworkOptionsButton(juce::Component& window)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Options")
            return button;
    return nullptr;
}
} // namespace

OptionsButton::OptionsButton(juce::Component& windowToServe)
{
#if JucePlugin_Build_Standalone
    if (standaloneWindow(&windowToServe) == nullptr)
        return;
    auto* original = frameworkOptionsButton(windowToServe);
    if (original == nullptr)
        return;

    window = &windowToServe;
    frameworkButton = original;
    original->setVisible(false);
    original->addComponentListener(this);

    // A click on it leaves the keys where they were; Tab never stops on it, since the window's
    // keys are the instrument's.
    button.setWantsKeyboardFocus(false);
    button.setMouseClickGrabsKeyboardFocus(false);
    button.setTriggeredOnMouseDown(true);
    button.setTooltip("Audio and MIDI settings, saving and loading a state, resetting");
    button.onClick = [this] { showMenu(); };
    button.setBounds(original->getBounds());
    windowToServe.addAndMakeVisible(button);
#else
    juce::ignoreUnused(windowToServe);
#endif
}

OptionsButton::~OptionsButton()
{
    if (frameworkButton != nullptr)
    {
        frameworkButton->removeComponentListener(this);
        frameworkButton->setVisible(true);
    }
    if (window != nullptr)
        window->removeChildComponent(&button);
}

void OptionsButton::componentMovedOrResized(juce::Component& component, bool, bool)
{
    // The window places its own button whenever it is resized.
    button.setBounds(component.getBounds());
}

void OptionsButton::showMenu()
{
    juce::PopupMenu menu;
    menu.addItem(audioSettingsItem, TRANS("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem(saveStateItem, TRANS("Save current state..."));
    menu.addItem(loadStateItem, TRANS("Load a saved state..."));
    menu.addSeparator();
    menu.addItem(resetItem, TRANS("Reset to default state") + "...");

    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&button), [target = window](int item) {
#if JucePlugin_Build_Standalone
        auto* standalone = standaloneWindow(target.getComponent());
        if (standalone == nullptr || item == 0)
            return;
        if (item == resetItem)
            askThenReset(target);
        else
            standalone->handleMenuResult(item);
#else
        juce::ignoreUnused(target, item);
#endif
    });
}

void OptionsButton::askThenReset(juce::Component::SafePointer<juce::Component> target)
{
    // Only a deliberate click on Reset (or its key R) resets: Return and Escape both keep
    // everything, so that a key pressed out of habit after the menu loses nothing.
    constexpr int resetAnswered = 1;
    constexpr int keepAnswered = 0;
    auto question = std::make_unique<juce::AlertWindow>(resetQuestionTitle, resetQuestion,
                                                        juce::MessageBoxIconType::QuestionIcon, target.getComponent());
    question->addButton(resetAnswer, resetAnswered, juce::KeyPress('r'));
    question->addButton(keepAnswer, keepAnswered, juce::KeyPress(juce::KeyPress::escapeKey),
                        juce::KeyPress(juce::KeyPress::returnKey));
    // The question opens with the keys on Cancel, so that Return or Space there keep everything.
    for (auto* child : question->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            button->setExplicitFocusOrder(button->getButtonText() == keepAnswer ? 1 : 2);
    question.release()->enterModalState(true, juce::ModalCallbackFunction::create([target](int answer) {
#if JucePlugin_Build_Standalone
        if (auto* standalone = standaloneWindow(target.getComponent()); standalone != nullptr && answer == resetAnswered)
            standalone->handleMenuResult(resetItem);
#else
        juce::ignoreUnused(target, answer);
#endif
    }), true);
}
} // namespace lumenharp::standalone
