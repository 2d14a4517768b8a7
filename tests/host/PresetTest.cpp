#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/SessionValues.h"
#include "tests/host/StateBlocks.h"

namespace lumenharp::host
{
namespace
{
// The factory preset called `name`; -1 for a name that is none of them.
int factoryPresetNamed(const juce::String& name)
{
    for (int index = 0; index < facts::numFactoryPresets; ++index)
        if (name == facts::factoryPresets[static_cast<size_t>(index)].name)
            return index;
    return -1;
}

// Only the LV2 bundle carries the factory presets; a VST3 host sees no program list at all.
using PresetTest = HostedTest;

// Each program the host lists is a factory preset: choosing it sets the preset's nine values, as
// the window's selector does, and the instrument then saves that preset as the one chosen. The
// presets are applied one after the other to one instance, from session values away from every
// preset, so that a preset which set nothing would fail.
TEST_P(PresetTest, ChoosingAProgramSetsTheFactoryPresetsValues)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    ASSERT_EQ(plugin->getNumPrograms(), facts::numFactoryPresets);
    const auto hosted = findHostedParameters(*plugin, format());

    for (int program = 0; program < plugin->getNumPrograms(); ++program)
    {
        const auto name = plugin->getProgramName(program);
        const auto preset = factoryPresetNamed(name);
        ASSERT_GE(preset, 0) << "program " << program << " is called \"" << name << "\"";

        setSessionValues(*plugin, format());
        plugin->setCurrentProgram(program);
        processOneBlock(*plugin);

        EXPECT_EQ(plugin->getCurrentProgram(), program);
        const auto& values = facts::factoryPresets[static_cast<size_t>(preset)].values;
        for (int i = 0; i < facts::numParameters; ++i)
        {
            ASSERT_NE(hosted[static_cast<size_t>(i)], nullptr);
            EXPECT_NEAR(plainValue(i, hosted[static_cast<size_t>(i)]->getValue()), values[static_cast<size_t>(i)],
                        valueTolerance(i))
                << name << ": " << facts::parameters[static_cast<size_t>(i)].identifier;
        }

        const auto xml = stateblocks::xmlOf(stateblocks::instrumentBlock(format(), stateblocks::save(*plugin)));
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getIntAttribute("factoryPreset", -1), preset) << name;
    }
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Host, PresetTest, ::testing::Values(Format::lv2), formatSuffix);
} // namespace lumenharp::host
