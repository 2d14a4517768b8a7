/*
 * Applies and looks up the constant presets through one list that pairs parameter identifiers with
 * preset members. Applying walks that list, then stores the index, which the editor's timer turns
 * into a selector item id. Text lookup runs the other way, from a name or number to an index.
 */
#include "editor/FactoryPresets.h"

#include "parameters/Parameters.h"

namespace lumenharp::presets
{
namespace
{
struct PresetField
{
    const char* identifier;
    // A pointer to member lets one loop read a different float of whichever preset is chosen.
    float FactoryPreset::*value;
};

// The order in which a preset's values reach the host.
constexpr std::array<PresetField, parameters::numParameters> fields { {
    { parameters::velocitySensitivity, &FactoryPreset::velocitySensitivity },
    { parameters::dynamics, &FactoryPreset::dynamics },
    { parameters::timbre, &FactoryPreset::timbre },
    { parameters::brightness, &FactoryPreset::brightness },
    { parameters::malletHardness, &FactoryPreset::malletHardness },
    { parameters::damping, &FactoryPreset::damping },
    { parameters::reverbMix, &FactoryPreset::reverbMix },
    { parameters::delayTime, &FactoryPreset::delayTime },
    { parameters::stereoSpread, &FactoryPreset::stereoSpread },
} };
} // namespace

juce::StringArray names()
{
    juce::StringArray result;
    for (const auto& preset : presets)
        result.add(preset.name);
    return result;
}

void apply(int index, juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex)
{
    // With seven presets, 9 becomes 6 and -1 becomes 0, so the table access below stays in bounds.
    const auto chosen = juce::jlimit(0, numPresets - 1, index);
    const auto& preset = presets[static_cast<size_t>(chosen)];

    for (const auto& field : fields)
        parameters::setPlainValue(apvts, field.identifier, preset.*field.value);

    factoryPresetIndex.store(chosen);
}

int selectorIdFor(int index)
{
    return index >= 0 && index < numPresets ? index + 1 : 0;
}

int findPreset(const juce::String& nameOrNumber)
{
    const auto text = nameOrNumber.trim();

    for (int index = 0; index < numPresets; ++index)
        if (text.equalsIgnoreCase(presets[static_cast<size_t>(index)].name))
            return index;

    // A number longer than the count of presets has digits is out of range whatever it holds:
    // read as an int, 4294967297 would wrap round to 1.
    const auto digits = text.trimCharactersAtStart("0");
    // "007" is trimmed to "7" and gives index 6, while "12" has two digits and stops here.
    if (text.isNotEmpty() && text.containsOnly("0123456789") && digits.length() <= juce::String(numPresets).length())
    {
        const auto number = digits.getIntValue();
        // Text made only of zeros is trimmed to nothing, reads as 0 and is rejected here.
        if (number >= 1 && number <= numPresets)
            return number - 1;
    }
    return -1;
}
} // namespace lumenharp::presets
