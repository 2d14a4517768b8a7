#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The seven factory presets: each sets all nine parameters at once. They are offered by the
// editor's preset selector (and by the offline renderer), never through the host's program list.
namespace lumenharp::presets
{
// One preset: a display name and a value for every parameter, in the parameter's own units
// (delayTime in milliseconds), never normalised.
struct FactoryPreset
{
    const char* name;
    float velocitySensitivity;
    float dynamics;
    float timbre;
    float brightness;
    float malletHardness;
    float damping;
    float reverbMix;
    float delayTime;
    float stereoSpread;
};

inline constexpr int numPresets = 7;

// The index into this table is the processor's factoryPresetIndex; the selector's item id is the
// index plus one. The first row equals the parameter defaults, so a new instance is exactly in
// the state of "Natural Field".
inline constexpr std::array<FactoryPreset, numPresets> presets { {
    // name                velSens dynamics timbre bright hardness damping reverb delayMs spread
    { "Natural Field",     0.86f,  0.72f,   0.5f,  0.74f, 0.74f,   0.18f,  0.12f, 0.0f,   1.08f },
    { "Ghostly Bells",     0.92f,  0.8f,    0.63f, 0.82f, 0.86f,   0.08f,  0.46f, 318.0f, 1.55f },
    { "Hollow Temple",     0.78f,  0.63f,   0.34f, 0.51f, 0.42f,   0.42f,  0.38f, 242.0f, 1.3f },
    { "Dry Bone Keys",     0.95f,  0.86f,   0.57f, 0.88f, 0.97f,   0.7f,   0.03f, 0.0f,   0.92f },
    { "Outerfold",         0.84f,  0.76f,   0.78f, 0.68f, 0.66f,   0.2f,   0.58f, 437.0f, 1.85f },
    { "Submerged Relic",   0.68f,  0.55f,   0.22f, 0.26f, 0.18f,   0.55f,  0.42f, 182.0f, 1.42f },
    { "Alien Music Box",   0.9f,   0.79f,   0.69f, 0.92f, 0.9f,    0.3f,   0.29f, 126.0f, 1.66f },
} };

// The seven names in table order, as the selector lists them.
juce::StringArray names();

// Writes the nine values of preset `index` into the tree, one parameter after the other, each
// converted to 0..1 and announced to the host without a change gesture; a parameter missing from
// the tree is skipped. Only then is `index` stored into factoryPresetIndex. An index outside the
// table is brought to the nearest preset.
void apply(int index, juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex);

// The selector's item id that shows preset `index`: the index plus one, or 0 (nothing shown) for an
// index outside the table, as a restored state may carry any integer there.
int selectorIdFor(int index);

// The index of the preset called `nameOrNumber` (any letter case, surrounding spaces ignored), or
// of its 1-based number ("1" to "7"); -1 when neither matches.
int findPreset(const juce::String& nameOrNumber);
} // namespace lumenharp::presets
