#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The factory preset selector: the framework's combo box, which a screen reader meets under its
// own title ("Preset") with the chosen preset as its value. The framework's box would read the
// chosen preset's name as its title and leave the control unnamed.
class PresetSelector final : public juce::ComboBox
{
private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
