#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lumenharp::testing
{
// A press, drag or release at a point of `component`, as the framework hands it to the
// component's own handlers, from a given pointer.
juce::MouseEvent pointerEvent(const juce::MouseInputSource& source, juce::Component& component,
                              juce::Point<int> position, juce::ModifierKeys buttons, bool dragged);

// A second pointer beside the mouse: a pen, which the framework tracks as a source of its own on
// every platform (touch sources exist only where the system reports touches). It is made the
// way a window's native peer makes it, by the framework's own input dispatch.
juce::MouseInputSource penSource();
} // namespace lumenharp::testing
