#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lumenharp::popups
{
// Makes sure that a pop-up window (a menu, the preset list) leaves nothing behind: once it is
// hidden or deleted, every window of the application that lay under it repaints the area it
// covered, its shadow included. On a display without a compositor the server's own exposure of
// that area was seen not to arrive, and the pop-up's last picture stayed on the window below
// until a control happened to redraw there. Watches the window until it is deleted.
void repaintWhatItCoversWhenClosed(juce::Component& popup);
} // namespace lumenharp::popups

namespace lumenharp::popups
{
// The framework's own look, whose pop-up menus leave no trace either. The Standalone makes it the
// application's default look-and-feel, so that the menus its window opens (Options, and those of
// the audio settings) are watched like the editor's own.
class TracelessLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    void preparePopupMenuWindow(juce::Component& newWindow) override { repaintWhatItCoversWhenClosed(newWindow); }
};
} // namespace lumenharp::popups
