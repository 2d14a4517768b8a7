#pragma once

#include "HeadlessWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lumenharp::testing
{
// A host's window holding the editor, on the desktop without a screen, which the window system
// reports as focused (the user has clicked into it). Clicks and keys go through its peer, the
// way the framework delivers the user's.
class FocusedWindow final : public juce::Component
{
public:
    explicit FocusedWindow(juce::Component& content)
    {
        setBounds(content.getBounds().withZeroOrigin());
        addAndMakeVisible(content);
        setVisible(true);
        addToDesktop(0);
    }

    ~FocusedWindow() override
    {
        removeFromDesktop();
        removeAllChildren();
    }

    void click(juce::Point<int> position, bool rightButton = false)
    {
        const auto button = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        pointer(position, {});
        pointer(position, button);
        pointer(position, {});
    }

    void doubleClick(juce::Point<int> position)
    {
        click(position);
        click(position);
    }

    void press(const juce::KeyPress& key) { getPeer()->handleKeyPress(key); }

    // Types text key by key, as at the keyboard.
    void type(const juce::String& text)
    {
        for (auto character : text)
            press(juce::KeyPress(static_cast<int>(character), {}, character));
    }

private:
    void pointer(juce::Point<int> position, juce::ModifierKeys buttons)
    {
        getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

    juce::ComponentPeer* createNewPeer(int styleFlags, void*) override
    {
        return new HeadlessWindow(*this, styleFlags, true);
    }
};
} // namespace lumenharp::testing
