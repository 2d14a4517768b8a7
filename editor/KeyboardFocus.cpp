#include "editor/KeyboardFocus.h"

namespace lumenharp::focus
{
void reachableByTabOnly(juce::Component& control)
{
    control.setWantsKeyboardFocus(true);
    control.setMouseClickGrabsKeyboardFocus(false);
    control.setHasFocusOutline(true);
}

void returnToWindow(juce::Component& component)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (parent->getWantsKeyboardFocus() && parent->isShowing())
        {
            parent->grabKeyboardFocus();
            return;
        }
    component.giveAwayKeyboardFocus();
}

bool moveIntoControls(juce::Component& window, const juce::KeyPress& key)
{
    const bool forwards = key == juce::KeyPress(juce::KeyPress::tabKey);
    const bool backwards = key == juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    if (! (forwards || backwards) || ! window.hasKeyboardFocus(false))
        return false;

    const auto traverser = window.createKeyboardFocusTraverser();
    if (traverser == nullptr)
        return false;
    const auto controls = traverser->getAllComponents(&window);
    if (controls.empty())
        return false;

    (forwards ? controls.front() : controls.back())->grabKeyboardFocus();
    return true;
}

ClickReturnsFocus::ClickReturnsFocus(juce::Component& windowToWatch) : window(windowToWatch)
{
    window.addMouseListener(this, true);
}

ClickReturnsFocus::~ClickReturnsFocus()
{
    window.removeMouseListener(this);
}

void ClickReturnsFocus::mouseDown(const juce::MouseEvent& e)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == &window || ! window.getWantsKeyboardFocus() || ! window.isShowing())
        return;

    // A click on the focused control keeps its focus; so does one within its bounds that falls
    // through to the window (the read-outs let clicks pass).
    if (focused != nullptr && window.isParentOf(focused) && focused->getScreenBounds().contains(e.getScreenPosition()))
        return;

    // The framework's menus close at once in an application that holds no focus at all, so the
    // window takes it, where no key does anything.
    window.grabKeyboardFocus();
}
} // namespace lumenharp::focus
