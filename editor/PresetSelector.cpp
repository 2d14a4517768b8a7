/*
 * Presents the preset box to a screen reader as a combo box: press and show-menu open the same
 * list, and the value comes from a callback, so no copy of the chosen name is kept.
 */
#include "editor/PresetSelector.h"

#include "editor/AccessibleText.h"

std::unique_ptr<juce::AccessibilityHandler> PresetSelector::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::comboBox,
        juce::AccessibilityActions()
            .addAction(juce::AccessibilityActionType::press, [this] { showPopup(); })
            .addAction(juce::AccessibilityActionType::showMenu, [this] { showPopup(); }),
        juce::AccessibilityHandler::Interfaces {
            std::make_unique<lumenharp::accessibility::ReadOnlyText>([this] { return getText(); }) });
}
