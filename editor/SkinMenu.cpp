// The skin menu on the logo: makes a skin the default, shows it at once and keeps it in the
// settings file for the next window. Below the skins, the playing options and the scale.

#include "editor/LumenharpAudioProcessorEditor.h"
#include "editor/PlayingMenu.h"
#include "editor/ScaleMenu.h"

namespace
{
// The framework reports item 0 when the menu is dismissed.
constexpr int cosmicItemId = 1;
constexpr int woodenItemId = 2;
// The scale's entries act by themselves; their ids lie clear of the skins' and the options'.
constexpr int firstScaleItemId = 400;
static_assert(firstScaleItemId > lumenharp::playingmenu::itemIdOf(lumenharp::playing::Option::referencePitch,
                                                                  lumenharp::playingmenu::idsPerOption - 1));
} // namespace

juce::PopupMenu LumenharpAudioProcessorEditor::createSkinMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&lookAndFeel);
    menu.addItem(cosmicItemId, "Set Cosmic as Default", true, defaultSkin == Skin::cosmic);
    menu.addItem(woodenItemId, "Set Wooden as Default", true, defaultSkin == Skin::wooden);
    return menu;
}

juce::PopupMenu LumenharpAudioProcessorEditor::createLogoMenu()
{
    auto menu = createSkinMenu();
    lumenharp::playingmenu::addSection(menu, processorRef.synth.playingOptions);
    lumenharp::scalemenu::addScaleItems(menu, processorRef.synth.sharedTuning, firstScaleItemId, this);
    return menu;
}

void LumenharpAudioProcessorEditor::showSkinMenu(juce::Point<int> position)
{
    // The menu opens at the click, wherever the host has put the window.
    const auto clickOnScreen = localAreaToGlobal(juce::Rectangle<int>(position.x, position.y, 1, 1));
    const auto options = juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(clickOnScreen);
    createLogoMenu().showMenuAsync(options, [editor = SafePointer(this)](int itemId) { skinMenuChosen(editor, itemId); });
}

void LumenharpAudioProcessorEditor::skinMenuChosen(SafePointer<LumenharpAudioProcessorEditor> editor, int itemId)
{
    if (editor == nullptr)
        return;

    // The window is painted afresh once the menu closes: on a display without a compositor the
    // menu's last picture was seen to stay on it, the repaint of the uncovered part never coming.
    editor->repaint();

    // The playing options are the instrument's, set on the processor the window belongs to.
    if (lumenharp::playingmenu::choose(editor->processorRef.synth.playingOptions, itemId))
        return;

    if (itemId != cosmicItemId && itemId != woodenItemId)
        return;

    const auto chosen = itemId == woodenItemId ? Skin::wooden : Skin::cosmic;
    // Choosing the ticked entry still shows that skin and writes the file again.
    editor->defaultSkin = chosen;
    lumenharp::skinsettings::writeDefaultSkin(chosen);
    editor->setSkin(chosen);
}
