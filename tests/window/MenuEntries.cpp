/*
 * Finds a menu's entries by walking its component tree to the childless components, dropping the
 * low ones and sorting the rest by height on screen.
 */
#include "MenuEntries.h"

#include <algorithm>
#include <functional>

namespace lumenharp::testing
{
namespace
{
// A separator is a few pixels high; an entry is taller than this.
constexpr int tallestSeparator = 12;
} // namespace

std::vector<juce::Component*> menuEntries(juce::Component& menu)
{
    std::vector<juce::Component*> entries;
    // A std::function, because the lambda has to call itself.
    std::function<void(juce::Component&)> collect = [&](juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (child->getNumChildComponents() == 0 && child->getHeight() > tallestSeparator)
                entries.push_back(child);
            else
                collect(*child);
        }
    };
    collect(menu);
    // The order of child components need not be the order on screen.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->getScreenY() < b->getScreenY(); });
    return entries;
}

juce::Point<int> menuEntryCentre(juce::Component& menu, int index)
{
    const auto entries = menuEntries(menu);
    if (index >= static_cast<int>(entries.size()))
        return {};
    // A null source means that the point is in screen coordinates.
    return menu.getLocalPoint(nullptr, entries[static_cast<size_t>(index)]->getScreenBounds().getCentre());
}
} // namespace lumenharp::testing
