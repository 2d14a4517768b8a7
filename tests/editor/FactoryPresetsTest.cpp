/*
 * Checks the table of factory presets and the functions that apply, number and look them up,
 * against values kept in a second, independent table. The parameterised suite applies one preset
 * per run to a new processor and reads the parameters back in plain units. The single tests cover
 * what a new instance holds, the order in which a listener hears the changes, and how out-of-range
 * indices and typed names resolve. Each test that needs a processor builds its own, so no preset
 * applied in one test is left over in the next.
 */
#include "editor/FactoryPresets.h"
#include "plugin/LumenharpAudioProcessor.h"
#include "parameters/Parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
namespace presets = lumenharp::presets;
namespace ids = lumenharp::parameters;

// Parameter steps are a thousandth (a whole millisecond for the delay time), so a value set
// from a preset may sit a rounding error away from the written decimal.
constexpr float valueTolerance = 1.0e-4f;

// Reads the value in the parameter's own units, not the host's 0 to 1. The pointer is dereferenced
// unchecked, so the identifier must be one the processor has registered.
float plainValue(LumenharpAudioProcessor& processor, const char* identifier)
{
    return processor.apvts.getRawParameterValue(identifier)->load();
}

// Records what the host is told while a preset is applied, and which preset index the
// processor holds at each parameter change.
struct HostObserver : juce::AudioProcessorListener
{
    // Registers itself for its whole lifetime and keeps a reference, so it must be declared after
    // the processor and go out of scope first.
    explicit HostObserver(LumenharpAudioProcessor& observed) : processor(observed)
    {
        processor.addListener(this);
    }
    ~HostObserver() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float) override
    {
        changedIndices.push_back(parameterIndex);
        // The index is read inside the callback, which is what lets a test tell whether it was
        // stored before or after the parameters were set.
        presetIndexDuringChange.push_back(processor.factoryPresetIndex.load());
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    // Begins and ends share one counter, so zero proves that neither was sent.
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++gestures; }

    LumenharpAudioProcessor& processor;
    std::vector<int> changedIndices;
    std::vector<int> presetIndexDuringChange;
    int gestures = 0;
};

// The seven factory presets in selector order, typed here by hand so that a value mistyped in the
// instrument's own table shows.
struct PresetRow
{
    const char* name;
    float velocitySensitivity, dynamics, timbre, brightness, malletHardness, damping, reverbMix, delayTime,
        stereoSpread;
};

constexpr PresetRow presetRows[] = {
    // name               velSens dynamics timbre bright hardness damping reverb delayMs spread
    { "Natural Field",    0.86f, 0.72f, 0.5f,  0.74f, 0.74f, 0.18f, 0.12f, 0.0f,   1.08f },
    { "Ghostly Bells",    0.92f, 0.8f,  0.63f, 0.82f, 0.86f, 0.08f, 0.46f, 318.0f, 1.55f },
    { "Hollow Temple",    0.78f, 0.63f, 0.34f, 0.51f, 0.42f, 0.42f, 0.38f, 242.0f, 1.3f },
    { "Dry Bone Keys",    0.95f, 0.86f, 0.57f, 0.88f, 0.97f, 0.7f,  0.03f, 0.0f,   0.92f },
    { "Outerfold",        0.84f, 0.76f, 0.78f, 0.68f, 0.66f, 0.2f,  0.58f, 437.0f, 1.85f },
    { "Submerged Relic",  0.68f, 0.55f, 0.22f, 0.26f, 0.18f, 0.55f, 0.42f, 182.0f, 1.42f },
    { "Alien Music Box",  0.9f,  0.79f, 0.69f, 0.92f, 0.9f,  0.3f,  0.29f, 126.0f, 1.66f },
};

class FactoryPresetRow : public testing::TestWithParam<int>
{
};

// Choosing the preset at this place in the selector sets all nine parameters to its values, in
// their own units (the delay time in milliseconds, 0 meaning no echo).
TEST_P(FactoryPresetRow, SetsAllNineParametersToItsValues)
{
    const auto index = GetParam();
    const auto& row = presetRows[index];
    SCOPED_TRACE(row.name);
    // Stops the test here if the count differs, because the next line indexes the list.
    ASSERT_EQ(presets::names().size(), 7);
    EXPECT_EQ(presets::names()[index], row.name) << "selector entry " << index + 1;

    LumenharpAudioProcessor processor;
    presets::apply(index, processor.apvts, processor.factoryPresetIndex);

    const std::pair<const char*, float> expected[] = {
        { ids::velocitySensitivity, row.velocitySensitivity }, { ids::dynamics, row.dynamics },
        { ids::timbre, row.timbre },       { ids::brightness, row.brightness },
        { ids::malletHardness, row.malletHardness }, { ids::damping, row.damping },
        { ids::reverbMix, row.reverbMix }, { ids::delayTime, row.delayTime },
        { ids::stereoSpread, row.stereoSpread },
    };
    for (const auto& [identifier, value] : expected)
        EXPECT_NEAR(plainValue(processor, identifier), value, valueTolerance) << row.name << ": " << identifier;
    EXPECT_EQ(processor.factoryPresetIndex.load(), index);
}

// The end of Range is exclusive, giving 0 to 6, one run per row of the table.
INSTANTIATE_TEST_SUITE_P(FactoryPresets, FactoryPresetRow, testing::Range(0, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             // Test names may not contain spaces, so "Natural Field" becomes
                             // NaturalField.
                             return juce::String(presetRows[info.param].name).removeCharacters(" ").toStdString();
                         });

// Compares an untouched processor with one that had preset 0 applied, parameter by parameter, so
// defaults and first preset cannot drift apart unnoticed.
TEST(FactoryPresets, NewInstanceIsExactlyInTheFirstPreset)
{
    LumenharpAudioProcessor fresh;
    LumenharpAudioProcessor applied;
    presets::apply(0, applied.apvts, applied.factoryPresetIndex);

    EXPECT_STREQ(presets::presets.front().name, "Natural Field");
    EXPECT_EQ(fresh.factoryPresetIndex.load(), 0);
    for (const auto& info : ids::table)
    {
        SCOPED_TRACE(info.identifier);
        EXPECT_FLOAT_EQ(plainValue(applied, info.identifier), plainValue(fresh, info.identifier));
    }
}

TEST(FactoryPresets, HostHearsNineSeparateChangesWithoutGestureAndTheIndexComesLast)
{
    LumenharpAudioProcessor processor;
    HostObserver host(processor);

    presets::apply(4, processor.apvts, processor.factoryPresetIndex);

    // Listed in ascending parameter index, so a repeated, skipped or reordered notification fails
    // as well.
    EXPECT_EQ(host.changedIndices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    // The new processor starts at index 0 and still holds it at all nine notifications; 4 is seen
    // only after apply returns.
    EXPECT_EQ(host.presetIndexDuringChange, std::vector<int>(ids::numParameters, 0));
    EXPECT_EQ(host.gestures, 0);
    EXPECT_EQ(processor.factoryPresetIndex.load(), 4);
}

TEST(FactoryPresets, IndexBeyondTheTableAppliesTheLastPreset)
{
    LumenharpAudioProcessor processor;
    presets::apply(42, processor.apvts, processor.factoryPresetIndex);

    // 42 is clamped to 6, the last row, whose delay of 126 ms is checked next to show that the
    // values came along and not just the index.
    EXPECT_EQ(processor.factoryPresetIndex.load(), presets::numPresets - 1);
    EXPECT_NEAR(plainValue(processor, ids::delayTime), 126.0f, valueTolerance);
}

TEST(FactoryPresets, SelectorShowsAPresetOnlyForAnIndexInTheTable)
{
    // Pairs of preset index and selector id. Ids are the index plus one, since a JUCE ComboBox
    // reserves 0 for no selection. The largest int is included because adding one to it before the
    // range check would overflow.
    const std::pair<int, int> cases[] = {
        { 0, 1 }, { 6, 7 }, { 7, 0 }, { -1, 0 }, { std::numeric_limits<int>::max(), 0 },
        { std::numeric_limits<int>::min(), 0 },
    };
    for (const auto& [index, id] : cases)
        EXPECT_EQ(presets::selectorIdFor(index), id) << index;
}

struct FindCase
{
    const char* text;
    int index;
};

TEST(FactoryPresets, FindsAPresetByNameInAnyCaseOrByItsNumber)
{
    // Numbers count from 1 as the selector does, so "1" finds index 0 and "7" index 6, while "0"
    // and "8" fall outside. Surrounding spaces are ignored, but a partial name such as "Natural"
    // or a number with trailing letters finds nothing, reported as -1.
    const FindCase cases[] = {
        { "Outerfold", 4 },     { "ghostly BELLS", 1 }, { "  Alien Music Box ", 6 },
        { "1", 0 },             { "7", 6 },             { "0", -1 },
        { "8", -1 },            { "-2", -1 },           { "3rd", -1 },
        { "Natural", -1 },      { "", -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String("\"") + c.text + "\"");
        EXPECT_EQ(presets::findPreset(c.text), c.index);
    }
}
} // namespace
