/*
 * Opens the preset list with optional action entries below it, and marks an edited preset with an
 * asterisk and in its accessible text. The list shown is a copy of the combo box's menu, so
 * entries added by addActions last for one opening. The chosen id comes back later and goes either
 * to onAction or to the normal selection.
 */
#include "editor/PresetSelector.h"

#include "editor/AccessibleText.h"

#include <cmath>

std::unique_ptr<juce::AccessibilityHandler> PresetSelector::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::comboBox,
        juce::AccessibilityActions()
            .addAction(juce::AccessibilityActionType::press, [this] { showPopup(); })
            .addAction(juce::AccessibilityActionType::showMenu, [this] { showPopup(); }),
        juce::AccessibilityHandler::Interfaces {
            std::make_unique<lumenharp::accessibility::ReadOnlyText>([this] {
                return edited ? getText() + " (edited)" : getText();
            }) });
}

void PresetSelector::showPopup()
{
    // Without actions to add, the framework's own pop-up serves, with its own handling of the
    // choice.
    if (addActions == nullptr)
    {
        juce::ComboBox::showPopup();
        return;
    }

    // The selector's own list with the shown preset ticked, as the framework opens it, and the
    // action entries below.
    auto list = *getRootMenu();
    // The iterator also walks into sub-menus; id 0 belongs to entries that cannot be chosen, such
    // as separators and headings.
    for (juce::PopupMenu::MenuItemIterator entry(list, true); entry.next();)
        if (auto& item = entry.getItem(); item.itemID != 0)
            item.isTicked = item.itemID == getSelectedId();
    addActions(list);

    auto* text = textLabel();
    auto options = juce::PopupMenu::Options().withTargetComponent(this);
    if (text != nullptr)
        options = getLookAndFeel().getOptionsForComboBoxPopupMenu(*this, *text);

    list.setLookAndFeel(&getLookAndFeel());
    // The menu outlives this call, so the selector may be deleted before an answer comes; the safe
    // pointer is then null.
    list.showMenuAsync(options, [selector = SafePointer(this)](int itemId) {
        if (selector == nullptr)
            return;
        // The framework's box counts itself open until told otherwise.
        selector->hidePopup();
        // Preset ids must stay below firstActionId, or they would be taken for actions. Id 0 means
        // that the menu was dismissed, and changes nothing.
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

juce::Label* PresetSelector::textLabel() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            return label;
    return nullptr;
}

void PresetSelector::setEdited(bool isNowEdited)
{
    if (edited == isNowEdited)
        return;
    edited = isNowEdited;
    repaint();
}

void PresetSelector::paintOverChildren(juce::Graphics& g)
{
    auto* text = textLabel();
    if (! edited || text == nullptr || getText().isEmpty())
        return;
    // Right after the name, in the name's own lettering and colour.
    const auto font = text->getFont();
    const auto border = text->getBorderSize();
    // Rounded up so that the asterisk never overlaps the name: a name 41.2 pixels wide counts as
    // 42, and with a left border of 5 the asterisk's area starts 47 pixels into the label.
    const auto nameWidth = juce::roundToInt(std::ceil(font.getStringWidthFloat(getText())));
    const auto area = text->getBounds().withTrimmedLeft(border.getLeft() + nameWidth);
    g.setFont(font);
    g.setColour(text->findColour(juce::Label::textColourId));
    g.drawText(" *", area, juce::Justification::centredLeft, false);
}
