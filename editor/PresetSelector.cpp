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

void PresetSelector::showPopup()
{
    if (addActions == nullptr)
    {
        juce::ComboBox::showPopup();
        return;
    }

    // The selector's own list with the shown preset ticked, as the framework opens it, and the
    // action entries below.
    auto list = *getRootMenu();
    for (juce::PopupMenu::MenuItemIterator entry(list, true); entry.next();)
        if (auto& item = entry.getItem(); item.itemID != 0)
            item.isTicked = item.itemID == getSelectedId();
    addActions(list);

    juce::Label* text = nullptr;
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            text = label;
    auto options = juce::PopupMenu::Options().withTargetComponent(this);
    if (text != nullptr)
        options = getLookAndFeel().getOptionsForComboBoxPopupMenu(*this, *text);

    list.setLookAndFeel(&getLookAndFeel());
    list.showMenuAsync(options, [selector = SafePointer(this)](int itemId) {
        if (selector == nullptr)
            return;
        // The framework's box counts itself open until told otherwise.
        selector->hidePopup();
        if (itemId >= firstActionId)
        {
            if (selector->onAction != nullptr)
                selector->onAction(itemId);
        }
        else if (itemId != 0)
        {
            selector->setSelectedId(itemId);
        }
    });
}
