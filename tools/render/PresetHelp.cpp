/*
 * Builds the preset list and the note on units that usageText() places after its parameter list.
 */
#include "PresetHelp.h"

#include "editor/FactoryPresets.h"

namespace lumenharp::render
{
juce::String presetHelpText()
{
    juce::String text;
    text << "\n"
         << "Presets for --preset (by name, in any letter case, or by number):\n";
    const auto names = presets::names();
    // Counts from 1, as the unknown-preset message in setPreset() does: index 0 is shown as 1.
    for (int i = 0; i < names.size(); ++i)
        text << "  " << juce::String(i + 1) << "  " << names[i] << "\n";
    text << "\n"
         << "Values for --set may also carry a unit, as typed in the window: the delay time in\n"
         << "ms or s (250ms, 0.25 s), a parameter running from 0 to 1 in percent (40%).\n";
    return text;
}
} // namespace lumenharp::render
