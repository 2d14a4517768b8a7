#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset selector: the framework's combo box, which a screen reader meets under its own
// title ("Preset") with the chosen preset as its value (the framework's box would read the chosen
// preset's name as its title and leave the control unnamed). Its list may end with entries that
// are actions rather than presets (saving one's own, say): they are added to the list each time
// it opens and never become items of the selector.
class PresetSelector final : public juce::ComboBox
{
public:
    // Adds the action entries, with ids from firstActionId on, to the list about to open.
    std::function<void(juce::PopupMenu& list)> addActions;
    // What choosing action entry `itemId` does.
    std::function<void(int itemId)> onAction;
    static constexpr int firstActionId = 0x4c500000;

    void showPopup() override;

    // Whether the parameters have been moved since the shown preset was chosen: an asterisk
    // after its name says so, and a screen reader hears "edited".
    void setEdited(bool edited);
    bool isEdited() const { return edited; }
    void paintOverChildren(juce::Graphics& g) override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    juce::Label* textLabel() const;

    bool edited = false;
};
