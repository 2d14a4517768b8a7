#pragma once

#include "tuning/SharedTuning.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

// The scale's entries in the logo's menu: load a Scala scale (and its keyboard mapping) from
// files, go back to equal temperament, and the loaded scale's own description.
namespace lumenharp::scalemenu
{
// Appends "Load scale...", "Clear scale" and a line naming the scale in use to the menu, with the
// item ids firstItemId and firstItemId + 1 (the description cannot be chosen). Each item acts by
// itself when chosen; the menu's own callback can ignore both ids. The file chooser and any
// message about a refused file open over `parent`, and nothing happens once `parent` is gone.
void addScaleItems(juce::PopupMenu& menu, tuning::SharedTuning& tuning, int firstItemId, juce::Component* parent);

// What the menu shows for the tuning in use: "Scale: <description> (7 notes)", or "Equal
// temperament" without a scale.
juce::String describeTuning(const tuning::SharedTuning& tuning);

// Plays the .scl among the chosen files, with the .kbm among them if there is one, both read
// with the reader's size limit. Nothing for success; otherwise the message for the user, and the
// tuning is as it was.
std::optional<juce::String> loadScaleFiles(tuning::SharedTuning& tuning, const juce::Array<juce::File>& chosen);
} // namespace lumenharp::scalemenu
