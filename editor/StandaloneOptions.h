#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The Standalone window's Options button, in place of the framework's own: the same menu, but
// the button never keeps the keyboard focus (the framework's kept it, so that Return after
// Escape opened the menu again, and Up then Return reset everything), and "Reset to default
// state", which throws away every parameter, the preset and the shown skin with no way back,
// asks first. The framework's button stays in the window, hidden, and comes back when the
// editor goes.
namespace lumenharp::standalone
{
class OptionsButton final : private juce::ComponentListener
{
public:
    // Does nothing unless `window` is the Standalone application's own window.
    explicit OptionsButton(juce::Component& window);
    ~OptionsButton() override;

    // Whether this stands in for the framework's button.
    bool isInPlace() const { return frameworkButton != nullptr; }

    // The question asked before a reset, and its two answers, the first one resetting.
    static constexpr const char* resetQuestionTitle = "Reset to default state?";
    static constexpr const char* resetQuestion =
        "Every parameter, the preset and the shown skin go back to how a new instrument starts. "
        "This cannot be undone.";
    static constexpr const char* resetAnswer = "Reset";
    static constexpr const char* keepAnswer = "Cancel";

private:
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void showMenu();
    static void askThenReset(juce::Component::SafePointer<juce::Component> window);

    juce::Component::SafePointer<juce::Component> window;
    juce::Component::SafePointer<juce::Button> frameworkButton;
    juce::TextButton button { "Options" };

    JUCE_DECLARE_NON_COPYABLE(OptionsButton)
};
} // namespace lumenharp::standalone
