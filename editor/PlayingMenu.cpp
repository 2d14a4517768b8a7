/*
 * Builds the menu entries for the playing options and carries out a choice made from them. The
 * link between the two halves is the item id: addSection packs an option and a value index into
 * it, and choose takes them apart again, so both must use the same layout.
 */
#include "editor/PlayingMenu.h"

#include "parameters/PlayingOptionValues.h"

namespace lumenharp::playingmenu
{
namespace
{
juce::String valueText(const playing::OptionInfo& info, float value)
{
    return juce::String(playing::formatValue(info, value));
}
} // namespace

void addSection(juce::PopupMenu& menu, const playing::SharedOptions& options)
{
    menu.addSectionHeader("Playing");
    for (int i = 0; i < playing::numOptions; ++i)
    {
        const auto option = playing::optionAt(i);
        const auto& info = playing::infoOf(option);
        const auto current = options.get(option);

        if (info.kind == playing::Kind::toggle)
        {
            menu.addItem(itemIdOf(option, 0), info.displayName, true, options.isOn(option));
            continue;
        }

        // A value set elsewhere (a saved state, the renderer) that the list does not hold still
        // shows in the entry's name, with no value ticked.
        juce::PopupMenu values;
        const auto list = playing::menuValuesOf(option);
        // A list may hold at most idsPerOption values; a longer one would run into the next
        // option's ids.
        for (int v = 0; v < list.count; ++v)
            values.addItem(itemIdOf(option, v), valueText(info, list.values[v]), true, list.values[v] == current);
        menu.addSubMenu(juce::String(info.displayName) + ": " + valueText(info, current), values);
    }
}

bool choose(playing::SharedOptions& options, int itemId)
{
    const auto offset = itemId - firstItemId;
    // Ids outside the section are turned away before optionAt can be given an index out of range.
    if (offset < 0 || offset >= playing::numOptions * idsPerOption)
        return false;

    // Id 167 gives offset 67, so option 2 and value index 3.
    const auto option = playing::optionAt(offset / idsPerOption);
    const auto valueIndex = offset % idsPerOption;
    if (playing::infoOf(option).kind == playing::Kind::toggle)
    {
        if (valueIndex != 0)
            return false;
        options.set(option, options.isOn(option) ? 0.0f : 1.0f);
        return true;
    }

    const auto list = playing::menuValuesOf(option);
    // Ids in an option's block beyond its last value stand for nothing.
    if (valueIndex >= list.count)
        return false;
    options.set(option, list.values[valueIndex]);
    return true;
}
} // namespace lumenharp::playingmenu
