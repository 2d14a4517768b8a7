#pragma once

#include "editor/LumenharpAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lumenharp::window
{
// The editor of a fresh instrument in a window of its own on the display, as a host opens it,
// with the real pointer resting outside it. Input goes through the window's peer, the way the
// framework delivers the user's clicks and keys.
class EditorOnScreen
{
public:
    EditorOnScreen();
    ~EditorOnScreen();

    LumenharpAudioProcessor processor;
    std::unique_ptr<LumenharpAudioProcessorEditor> editor;

    // The window's pixels once the screen has stopped changing (the editor repaints on its timer
    // and the server draws asynchronously), within a deadline for a busy machine.
    juce::Image settledPixels();
    // What the editor paints now, drawn afresh into a picture of the window's size.
    juce::Image freshPaint();

    // A click (press and release) at a point of the editor, with the left button or the right.
    void click(juce::Point<int> position, bool rightButton = false);
    void doubleClick(juce::Point<int> position);
    // A click at a point of any window on the screen (a pop-up menu's, say) given in its own
    // coordinates, delivered through that window's peer.
    static void clickIn(juce::Component& window, juce::Point<int> position);
    // The pointer leaves the window, so that no hover effect or tool tip stays on screen.
    void movePointerAway();
    // A key press, delivered where the framework delivers the user's keys.
    void press(const juce::KeyPress& key);

    // Runs the message loop: timers, repaints, window events.
    static void runFor(int milliseconds);

    // The pop-up menu shown now (the framework's menu window), or null.
    static juce::Component* openMenu();
    // Runs the message loop until a menu is open (or, with false, until none is), within a
    // deadline; the menu or null.
    static juce::Component* waitForMenu(bool open = true);

private:
    void pointerEvent(juce::Point<int> position, juce::ModifierKeys buttons);
};
} // namespace lumenharp::window
