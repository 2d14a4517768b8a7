/*
 * Builds mouse events for tests that call a component's handlers directly, and supplies a pen as a
 * second pointer. penSource returns the desktop's pen if there is one; otherwise it sends a single
 * hover through a headless window, which makes the framework register a pen, and looks again.
 */
#include "PointerEvents.h"

#include "HeadlessWindow.h"

namespace lumenharp::testing
{
namespace
{
// Gives the desktop's first pen source, or null if no pen has been registered yet.
juce::MouseInputSource* findPen()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumMouseSources(); ++i)
        if (auto* source = desktop.getMouseSource(i); source != nullptr && source->isPen())
            return source;
    return nullptr;
}
} // namespace

juce::MouseEvent pointerEvent(const juce::MouseInputSource& source, juce::Component& component,
                              juce::Point<int> position, juce::ModifierKeys buttons, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    const auto at = position.toFloat();
    // Press position and press time equal the event's own, so only the dragged flag tells a
    // handler that the pointer has moved.
    return juce::MouseEvent(source, at, buttons, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, now, at, now, 1, dragged);
}

juce::MouseInputSource penSource()
{
    if (auto* pen = findPen())
        return *pen;

    juce::Component surface;
    surface.setBounds(0, 0, 10, 10);
    {
        HeadlessWindow peer(surface);
        // A pen hovering over the surface, with no button down: nothing is pressed anywhere.
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::pen, { 1.0f, 1.0f }, {},
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              juce::Time::currentTimeMillis());
    }
    auto* pen = findPen();
    jassert(pen != nullptr);
    return *pen;
}
} // namespace lumenharp::testing
