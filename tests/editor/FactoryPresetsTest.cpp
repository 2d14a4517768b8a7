#include "editor/FactoryPresets.h"
#include "engine/LumenharpAudioProcessor.h"
#include "engine/Parameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace presets = lumenharp::presets;
namespace ids = lumenharp::parameters;

// Parameter steps are a thousandth (a whole millisecond for the delay time), so a value set
// from a preset may sit a rounding error away from the written decimal.
constexpr float valueTolerance = 1.0e-4f;

float plainValue(LumenharpAudioProcessor& processor, const char* identifier)
{
    return processor.apvts.getRawParameterValue(identifier)->load();
}

// Records what the host is told while a preset is applied, and which preset index the
// processor holds at each parameter change.
struct HostObserver : juce::AudioProcessorListener
{
    explicit HostObserver(LumenharpAudioProcessor& observed) : processor(observed)
    {
        processor.addListener(this);
    }
    ~HostObserver() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int parameterIndex, float) override
    {
        changedIndices.push_back(parameterIndex);
        presetIndexDuringChange.push_back(processor.factoryPresetIndex.load());
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { ++gestures; }

    LumenharpAudioProcessor& processor;
    std::vector<int> changedIndices;
    std::vector<int> presetIndexDuringChange;
    int gestures = 0;
};

TEST(FactoryPresets, EveryPresetReachesAllNineParametersInTheirOwnUnits)
{
    for (int index = 0; index < presets::numPresets; ++index)
    {
        const auto& preset = presets::presets[static_cast<size_t>(index)];
        SCOPED_TRACE(preset.name);

        LumenharpAudioProcessor processor;
        presets::apply(index, processor.apvts, processor.factoryPresetIndex);

        EXPECT_NEAR(plainValue(processor, ids::velocitySensitivity), preset.velocitySensitivity, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::dynamics), preset.dynamics, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::timbre), preset.timbre, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::brightness), preset.brightness, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::malletHardness), preset.malletHardness, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::damping), preset.damping, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::reverbMix), preset.reverbMix, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::delayTime), preset.delayTime, valueTolerance);
        EXPECT_NEAR(plainValue(processor, ids::stereoSpread), preset.stereoSpread, valueTolerance);
        EXPECT_EQ(processor.factoryPresetIndex.load(), index);
    }
}

struct SoundCase
{
    const char* preset;
    const char* parameter;
    float value;
};

// Values a musician hears; the delay time is in milliseconds, and 0 turns the echoes off.
TEST(FactoryPresets, PresetsSoundAsDesigned)
{
    const SoundCase cases[] = {
        { "Ghostly Bells", ids::delayTime, 318.0f },
        { "Dry Bone Keys", ids::delayTime, 0.0f },
        { "Dry Bone Keys", ids::reverbMix, 0.03f },
        { "Outerfold", ids::stereoSpread, 1.85f },
        { "Submerged Relic", ids::brightness, 0.26f },
        { "Alien Music Box", ids::delayTime, 126.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.preset) + " " + c.parameter);
        LumenharpAudioProcessor processor;
        presets::apply(presets::findPreset(c.preset), processor.apvts, processor.factoryPresetIndex);
        EXPECT_NEAR(plainValue(processor, c.parameter), c.value, valueTolerance);
    }
}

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

    EXPECT_EQ(host.changedIndices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(host.presetIndexDuringChange, std::vector<int>(ids::numParameters, 0));
    EXPECT_EQ(host.gestures, 0);
    EXPECT_EQ(processor.factoryPresetIndex.load(), 4);
}

TEST(FactoryPresets, IndexBeyondTheTableAppliesTheLastPreset)
{
    LumenharpAudioProcessor processor;
    presets::apply(42, processor.apvts, processor.factoryPresetIndex);

    EXPECT_EQ(processor.factoryPresetIndex.load(), presets::numPresets - 1);
    EXPECT_NEAR(plainValue(processor, ids::delayTime), 126.0f, valueTolerance);
}

struct FindCase
{
    const char* text;
    int index;
};

TEST(FactoryPresets, FindsAPresetByNameInAnyCaseOrByItsNumber)
{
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

TEST(FactoryPresets, SelectorListsTheSevenNamesInOrder)
{
    EXPECT_EQ(presets::names(),
              juce::StringArray({ "Natural Field", "Ghostly Bells", "Hollow Temple", "Dry Bone Keys", "Outerfold",
                                  "Submerged Relic", "Alien Music Box" }));
}
} // namespace
