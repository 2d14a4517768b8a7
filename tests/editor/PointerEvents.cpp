#include "PointerEvents.h"

namespace lumenharp::testing
{
namespace
{
// A window peer that is never shown: enough for the framework to route one pen event through
// its input sources, so that it creates the pen's source as it would for a real tablet.
class InvisiblePeer final : public juce::ComponentPeer
{
public:
    explicit InvisiblePeer(juce::Component& target) : juce::ComponentPeer(target, 0) {}

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>&, bool) override {}
    juce::Rectangle<int> getBounds() const override { return component.getBounds(); }
    juce::Point<float> localToGlobal(juce::Point<float> p) override { return p; }
    juce::Point<float> globalToLocal(juce::Point<float> p) override { return p; }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> p, bool) const override { return component.getLocalBounds().contains(p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
};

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
        InvisiblePeer peer(surface);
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
