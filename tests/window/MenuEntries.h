#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The entries of an open pop-up menu, as a user's pointer finds them: the menu's innermost child
// components taller than a separator, from the top down.
namespace lumenharp::testing
{
std::vector<juce::Component*> menuEntries(juce::Component& menu);

// The centre of entry `index` in the menu's own coordinates, or the origin past the last entry.
juce::Point<int> menuEntryCentre(juce::Component& menu, int index);
} // namespace lumenharp::testing
