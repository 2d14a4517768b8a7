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
} // namespace

AccessibleBar::AccessibleBar(juce::MidiKeyboardState& keyboardToPlay, int noteToPlay, const char* name)
    : keyboard(keyboardToPlay), note(noteToPlay)
{
    letClicksThrough(*this);
    setTitle(name);
    setDescription(juce::String("Strikes the bar ") + name + " (MIDI note " + juce::String(note) + ").");
}

AccessibleBar::~AccessibleBar()
{
    // A strike still held ends here rather than sounding on.
    if (isTimerRunning())
        timerCallback();
}

void AccessibleBar::strike()
{
    if (isTimerRunning())
        keyboard.noteOff(strike::channel, note, strike::releaseVelocity);
    keyboard.noteOn(strike::channel, note, strike::velocity);
    startTimer(strikeHoldMilliseconds);
}

bool AccessibleBar::isSounding() const
{
    // On for any channel: the host's notes light the bar as well as the window's own.
    constexpr int allChannels = 0xFFFF;
    return keyboard.isNoteOnForChannels(allChannels, note);
}

void AccessibleBar::timerCallback()
{
    stopTimer();
    keyboard.noteOff(strike::channel, note, strike::releaseVelocity);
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
