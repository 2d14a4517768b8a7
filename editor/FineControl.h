#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

// What a knob or slider does beyond the framework's own handling, as in the mainstream
// instrument plug-ins: the arrows move it by 1 % of its range (0.1 % with Shift), Page Up and
// Page Down by 10 %, Home and End to its ends, all on the parameter's own step and each as one
// gesture; a drag begun with Shift held, and a turn of the wheel with Shift held, are ten times
// finer; a right-click opens its own small menu and moves nothing. A plain drag, a plain turn of
// the wheel and a plain click stay exactly the framework's.
namespace lumenharp::controls
{
class FineControl final : private juce::Slider::Listener, private juce::MouseListener, private juce::KeyListener
{
public:
    FineControl(juce::Slider& slider, juce::RangedAudioParameter* parameter);
    ~FineControl() override;

    // What "Type a value..." does: opens a text field for this control.
    std::function<void()> onTypeValue;

    // The menu a right-click opens: type a value, reset to the default, and below them the
    // host's own entries for the parameter, where the host offers any (automation, MIDI learn).
    juce::PopupMenu createContextMenu();
    static constexpr int typeValueItem = 0x4c480001;
    static constexpr int resetItem = 0x4c480002;
    // What choosing `item` of that menu does (0: dismissed).
    void menuChosen(int item);

    // Where a key moves the value to, from `value` in `range` with steps of `interval`, or nothing
    // for a key that moves no slider.
    static std::optional<double> valueAfterKey(const juce::KeyPress& key, double value, juce::Range<double> range,
                                               double interval);

    // Called on every tick and whenever the pointer moves over the control: the framework's
    // wheel gives way to the fine one while Shift is held.
    void followShift(bool shiftDown);

private:
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;
    void sliderValueChanged(juce::Slider*) override {}
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void showContextMenu();

    juce::Slider& slider;
    juce::RangedAudioParameter* parameter;
    // What the framework's press and drag use, kept while a fine drag borrows them.
    struct DragSettings
    {
        int pixelsForWholeRange;
        bool snapsToPointer;
    };
    std::optional<DragSettings> borrowedDragSettings;

    JUCE_DECLARE_NON_COPYABLE(FineControl)
};
} // namespace lumenharp::controls
