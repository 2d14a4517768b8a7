#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Places of the window that are painted rather than built from controls, made known to a screen
// reader as buttons it can name and press, and reached with Tab after the controls: Space or
// Return then strikes the bar, or switches the skin on the logo, whose menu opens with
// shift-F10. They draw nothing but the focus ring and let every click through to the window,
// which plays them with the mouse as before.
namespace lumenharp::accessibility
{
// One bar: its title is the note's name ("F#4"), its value whether it is sounding now, and
// pressing it strikes the note at the mouse's velocity, released after a short hold. The window
// plays it, through `hold` (true to strike, false to let go), as one more hand on the bars: a
// note the mouse or a key still holds sounds on when the screen reader's strike is let go.
class AccessibleBar final : public juce::Component, private juce::Timer
{
public:
    AccessibleBar(const juce::MidiKeyboardState& keyboard, int note, const char* name, std::function<void(bool)> hold);
    ~AccessibleBar() override;

    // Strikes the bar as a mouse press and release would.
    void strike();
    // Ends a strike still held, as the window closes.
    void letGo();
    bool isSounding() const;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void timerCallback() override;

    const juce::MidiKeyboardState& keyboard;
    const int note;
    std::function<void(bool)> hold;
};

// The logo: pressing it switches the skin, its menu sets the default skin.
class AccessibleLogo final : public juce::Component
{
public:
    AccessibleLogo(std::function<void()> switchSkin, std::function<void()> showSkinMenu);
    bool keyPressed(const juce::KeyPress& key) override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void()> switchSkin;
    std::function<void()> showSkinMenu;
};
} // namespace lumenharp::accessibility
