#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lumenharp::testing
{
// A window without a screen: enough for the framework's mouse tracking to find the component
// under a simulated pointer, and for its input dispatch to create a pointer source, headless.
class HeadlessWindow final : public juce::ComponentPeer
{
public:
    // `holdsFocus`: the window system reports the window as the one with the keyboard focus, as
    // after the user has clicked into it, so that its components can take the focus.
    explicit HeadlessWindow(juce::Component& content, int windowStyle = 0, bool holdsFocus = false)
        : juce::ComponentPeer(content, windowStyle), focused(holdsFocus)
    {
    }

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>&, bool) override {}
    juce::Rectangle<int> getBounds() const override { return component.getBounds(); }
    juce::Point<float> localToGlobal(juce::Point<float> position) override { return position; }
    juce::Point<float> globalToLocal(juce::Point<float> position) override { return position; }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> position, bool) const override { return component.getLocalBounds().contains(position); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return focused; }
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    const bool focused;
};
} // namespace lumenharp::testing
