#pragma once

#include "parameters/PlayingOptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The "Playing" section of the logo's menu: each playing option, a toggle as a ticked entry and
// an amount or a choice as a sub-menu of its values, each showing the option's present value.
namespace lumenharp::playingmenu
{
// Item ids of the section start here, clear of the skin entries' 1 and 2.
inline constexpr int firstItemId = 100;
// Each option's items take this many ids: its toggle, or one per value of its sub-menu.
inline constexpr int idsPerOption = 32;

// The item id that sets `option` to its menu value `valueIndex`, or toggles it (index 0).
constexpr int itemIdOf(playing::Option option, int valueIndex)
{
    return firstItemId + static_cast<int>(option) * idsPerOption + valueIndex;
}

// Adds the section header and the options' entries to `menu`.
void addSection(juce::PopupMenu& menu, const playing::SharedOptions& options);

// Sets the option an item of the section stands for and returns true; false for any other item.
bool choose(playing::SharedOptions& options, int itemId);
} // namespace lumenharp::playingmenu
