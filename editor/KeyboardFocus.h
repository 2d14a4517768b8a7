#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Who gets the keys. The window never keeps the keyboard focus a click would give: keys go on to
// the host, and no key changes a preset or a value unless the user has moved the focus to that
// control on purpose with Tab, which shows a focus ring around it.
namespace lumenharp::focus
{
// A control that Tab reaches, with a focus ring there, and that a click never focuses.
void reachableByTabOnly(juce::Component& control);

// Gives the focus back from `component` to the window that holds it (its nearest ancestor that
// takes the focus itself, which consumes no keys but Tab), or lets the focus go.
void returnToWindow(juce::Component& component);

// Tab (or shift-Tab) pressed while the window itself holds the focus moves it into the window's
// first (or last) control; true when it did.
bool moveIntoControls(juce::Component& window, const juce::KeyPress& key);

// A click anywhere in the window but on the control that has the focus puts the focus on the
// window itself: a control keeps the focus only while the user works it with keys on purpose.
class ClickReturnsFocus final : private juce::MouseListener
{
public:
    explicit ClickReturnsFocus(juce::Component& window);
    ~ClickReturnsFocus() override;

private:
    void mouseDown(const juce::MouseEvent& e) override;

    juce::Component& window;

    JUCE_DECLARE_NON_COPYABLE(ClickReturnsFocus)
};
} // namespace lumenharp::focus
