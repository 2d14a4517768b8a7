#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace lumenharp::host
{
namespace
{
// Longer than any name or value text, so that nothing is cut short.
constexpr int textLength = 1024;

class IdentityTest : public HostedTest
{
protected:
    static void TearDownTestSuite() { shared().clear(); }

    // One prepared instance per format for the whole suite: these tests only ask it questions.
    juce::AudioPluginInstance* instrument() const
    {
        auto& instance = shared()[format()];
        if (instance == nullptr)
            instance = loadPrepared();
        return instance.get();
    }

private:
    static std::map<Format, Instance>& shared()
    {
        static std::map<Format, Instance> instances;
        return instances;
    }
};

TEST_P(IdentityTest, ScanFindsOneInstrumentCalledLumenharp)
{
    juce::String error;
    const auto& found = scannedDescriptions(format(), error);
    ASSERT_EQ(found.size(), 1) << error;
    EXPECT_EQ(found[0]->name, facts::name);
    EXPECT_TRUE(found[0]->isInstrument);

    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), facts::name);
}

TEST_P(IdentityTest, TakesMidiInAndGivesNoMidiOut)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(plugin->acceptsMidi());
    EXPECT_FALSE(plugin->producesMidi());
}

TEST_P(IdentityTest, ReportsNoLatency)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getLatencySamples(), 0);
}

TEST_P(IdentityTest, HasOneStereoOutputAndNoInput)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getBusCount(true), 0);
    ASSERT_EQ(plugin->getBusCount(false), 1);
    EXPECT_EQ(plugin->getChannelLayoutOfBus(false, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
}

TEST_P(IdentityTest, AcceptsAStereoOutputAndRefusesMonoAndSurround)
{
    struct Case
    {
        const char* what;
        juce::AudioChannelSet output;
        bool accepted;
    };
    const Case cases[] {
        { "stereo", juce::AudioChannelSet::stereo(), true },
        { "mono", juce::AudioChannelSet::mono(), false },
        { "quadraphonic", juce::AudioChannelSet::quadraphonic(), false },
        { "5.1", juce::AudioChannelSet::create5point1(), false },
        { "7.1", juce::AudioChannelSet::create7point1(), false },
    };

    // Hosts settle buses before they first prepare an instance.
    const auto plugin = loadUnprepared();
    ASSERT_NE(plugin, nullptr);
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add(c.output);
        EXPECT_EQ(plugin->checkBusesLayoutSupported(layout), c.accepted) << c.what;
        EXPECT_EQ(plugin->setBusesLayout(layout), c.accepted) << c.what;
        EXPECT_EQ(plugin->getChannelLayoutOfBus(false, 0), juce::AudioChannelSet::stereo()) << "after " << c.what;
    }
}

TEST_P(IdentityTest, OffersTheNineParametersForAutomation)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);

    // Besides the nine, a host may only offer the format's own bypass switch for automation.
    // (VST3 hosts also list the framework's stand-ins for MIDI controllers, not automatable.)
    std::vector<juce::AudioProcessorParameter*> automatable;
    for (auto* parameter : plugin->getParameters())
        if (parameter->isAutomatable() && parameter != plugin->getBypassParameter())
            automatable.push_back(parameter);
    ASSERT_EQ(automatable.size(), static_cast<size_t>(facts::numParameters));

    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& expected = facts::parameters[static_cast<size_t>(i)];
        auto* parameter = findHostedParameter(*plugin, format(), i);
        ASSERT_NE(parameter, nullptr) << expected.identifier << " is not under " << hostedParameterId(format(), i);
        EXPECT_EQ(parameter->getName(textLength), expected.name);
        if (traits().keepsParameterOrder)
        {
            EXPECT_EQ(automatable[static_cast<size_t>(i)], parameter) << expected.identifier << " out of order";
        }
    }
}

TEST_P(IdentityTest, ParametersShowTheirRangesDefaultsAndUnits)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);

    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& expected = facts::parameters[static_cast<size_t>(i)];
        auto* parameter = findHostedParameter(*plugin, format(), i);
        ASSERT_NE(parameter, nullptr) << expected.identifier;
        // Normalised values are floats: a millionth of the range is well above their rounding.
        const auto tolerance = (expected.maximum - expected.minimum) * 1.0e-6;

        EXPECT_NEAR(parameter->getText(0.0f, textLength).getDoubleValue(), expected.minimum, tolerance)
            << expected.identifier;
        EXPECT_NEAR(parameter->getText(1.0f, textLength).getDoubleValue(), expected.maximum, tolerance)
            << expected.identifier;
        EXPECT_NEAR(plainValue(i, parameter->getDefaultValue()), expected.defaultValue, tolerance)
            << expected.identifier;
        // A fresh instance stands at its defaults.
        EXPECT_NEAR(plainValue(i, parameter->getValue()), expected.defaultValue, tolerance) << expected.identifier;
        if (traits().reportsUnits)
        {
            EXPECT_EQ(parameter->getLabel(), expected.label) << expected.identifier;
        }
    }
}

TEST_P(IdentityTest, ParameterTextReadsBackAsTheSameValue)
{
    // What a host shows for a value, typed back in, must give that value again (to the
    // parameter's step, the precision of the text): at both ends, in the middle, and at two
    // values that fall between steps of some parameters.
    constexpr float normalisedValues[] { 0.0f, 0.123f, 0.5f, 0.86f, 1.0f };

    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& expected = facts::parameters[static_cast<size_t>(i)];
        auto* parameter = findHostedParameter(*plugin, format(), i);
        ASSERT_NE(parameter, nullptr) << expected.identifier;
        for (const auto value : normalisedValues)
        {
            const auto text = parameter->getText(value, textLength);
            EXPECT_NEAR(plainValue(i, parameter->getValueForText(text)), plainValue(i, value), expected.interval)
                << expected.identifier << " shown as \"" << text << "\"";
        }
    }
}

TEST_P(IdentityTest, AsksForAFiveSecondTail)
{
    if (! traits().reportsTail)
        GTEST_SKIP() << "the framework's LV2 host has no way to learn a tail length";

    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    // VST3 carries the tail in whole samples.
    EXPECT_NEAR(plugin->getTailLengthSeconds(), facts::tailSeconds, 1.0 / sessionRate);
}

TEST_P(IdentityTest, ShowsOnlyASingleUnnamedProgram)
{
    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getNumPrograms(), traits().programsSeen);
    if (traits().programsAreFactoryPresets)
    {
        // The LV2 bundle's presets, in the order the host finds them.
        std::vector<std::string> names;
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            names.push_back(plugin->getProgramName(i).toStdString());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        for (const auto& preset : facts::factoryPresets)
            expected.emplace_back(preset.name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
    else
    {
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            EXPECT_EQ(plugin->getProgramName(i), "") << "program " << i;
    }
    EXPECT_EQ(plugin->getCurrentProgram(), 0);
}

// The program list a VST3 host reads through the component's unit information, which the
// framework's own host does not show. A host lists its entry by name; a blank one is a defect.
juce::String vst3ProgramListEntry(juce::AudioPluginInstance& plugin, int& programCount)
{
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    plugin.getExtensions(finder);
    if (finder.component == nullptr)
        return "(no VST3 component)";

    Steinberg::Vst::IUnitInfo* units = nullptr;
    if (finder.component->queryInterface(Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**>(&units))
            != Steinberg::kResultOk
        || units == nullptr)
        return "(no unit information)";

    juce::String name = "(no program list)";
    Steinberg::Vst::ProgramListInfo list {};
    if (units->getProgramListCount() == 1 && units->getProgramListInfo(0, list) == Steinberg::kResultOk)
    {
        programCount = list.programCount;
        Steinberg::Vst::String128 text {};
        if (units->getProgramName(list.id, 0, text) == Steinberg::kResultOk)
            name = juce::String(juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(text)));
    }
    units->release();
    return name;
}

TEST_P(IdentityTest, Vst3ProgramListNamesItsOneProgramLumenharp)
{
    if (format() != Format::vst3)
        GTEST_SKIP() << "only VST3 hosts read a program list";

    auto* plugin = instrument();
    ASSERT_NE(plugin, nullptr);
    int programCount = 0;
    EXPECT_EQ(vst3ProgramListEntry(*plugin, programCount), "Lumenharp");
    EXPECT_EQ(programCount, 1);
}

LUMENHARP_FOR_EACH_FORMAT(IdentityTest);
} // namespace
} // namespace lumenharp::host
