/*
 * Turns key presses and a screen reader's actions into strikes and skin commands for painted
 * places that take no mouse clicks. Both routes into a bar meet in strike(), which calls
 * hold(true) and starts a timer whose callback calls hold(false). The running timer is the only
 * record that a strike is still held, so it is tested before an early release. Whether a bar
 * sounds is read from the keyboard state instead.
 */
#include "editor/AccessibleBars.h"

#include "editor/AccessibleText.h"
#include "editor/MouseStrike.h"

#include <utility>

namespace lumenharp::accessibility
{
namespace
{
// About as long as a click holds a bar down; the bar rings on after its release.
constexpr int strikeHoldMilliseconds = 250;

void letClicksThrough(juce::Component& place)
{
    place.setInterceptsMouseClicks(false, false);
    place.setWantsKeyboardFocus(false);
}

// The keys that press a focused button, as everywhere else.
bool pressesAButton(const juce::KeyPress& key)
{
    // Modifiers take part in the comparison, so Shift+Space does not count as a press.
    return key == juce::KeyPress(juce::KeyPress::spaceKey) || key == juce::KeyPress(juce::KeyPress::returnKey);
}
} // namespace

bool AccessibleBar::keyPressed(const juce::KeyPress& key)
{
    if (! pressesAButton(key))
        return false;
    strike();
    return true;
}

bool AccessibleLogo::keyPressed(const juce::KeyPress& key)
{
    if (pressesAButton(key))
    {
        switchSkin();
        return true;
    }
    // The keys that open a context menu where there is no right button.
    if (key == juce::KeyPress(juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0))
    {
        showSkinMenu();
        return true;
    }
    return false;
}

AccessibleBar::AccessibleBar(const juce::MidiKeyboardState& keyboardToShow, int noteToPlay, const char* name,
                             std::function<void(bool)> holdNote)
    : keyboard(keyboardToShow), note(noteToPlay), hold(std::move(holdNote))
{
    letClicksThrough(*this);
    setTitle(name);
    setDescription(juce::String("Strikes the bar ") + name + " (MIDI note " + juce::String(note) + ").");
}

AccessibleBar::~AccessibleBar()
{
    // This stops the timer without calling hold(false), so a strike still held must be ended with
    // letGo() beforehand.
    stopTimer();
}

void AccessibleBar::strike()
{
    // Ends the earlier strike first so that every hold(true) gets its own hold(false). Strikes at
    // 0 and 100 ms give true, false, true, then one false at about 350 ms, since startTimer()
    // restarts the countdown.
    if (isTimerRunning())
        hold(false);
    hold(true);
    startTimer(strikeHoldMilliseconds);
}

void AccessibleBar::letGo()
{
    // With no strike held this does nothing, so hold(false) is not sent twice.
    if (isTimerRunning())
        timerCallback();
}

bool AccessibleBar::isSounding() const
{
    // On for any channel: the host's notes light the bar as well as the window's own.
    constexpr int allChannels = 0xFFFF;
    return keyboard.isNoteOnForChannels(allChannels, note);
}

void AccessibleBar::timerCallback()
{
    // The timer repeats until stopped, and would otherwise release again every 250 ms.
    stopTimer();
    hold(false);
}

std::unique_ptr<juce::AccessibilityHandler> AccessibleBar::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press, [this] { strike(); }),
        juce::AccessibilityHandler::Interfaces {
            std::make_unique<ReadOnlyText>([this] { return juce::String(isSounding() ? "sounding" : "silent"); }) });
}

AccessibleLogo::AccessibleLogo(std::function<void()> switchSkinNow, std::function<void()> showSkinMenuNow)
    : switchSkin(std::move(switchSkinNow)), showSkinMenu(std::move(showSkinMenuNow))
{
    letClicksThrough(*this);
}

std::unique_ptr<juce::AccessibilityHandler> AccessibleLogo::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions()
            .addAction(juce::AccessibilityActionType::press, [this] { switchSkin(); })
            .addAction(juce::AccessibilityActionType::showMenu, [this] { showSkinMenu(); }));
}
} // namespace lumenharp::accessibility
