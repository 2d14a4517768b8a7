/*
 * Checks which input and output channel counts the unit offers a host, first by reading the
 * property from the real instrument, then by probing small processors that have no sound of their
 * own. Each case pairs a layout rule with the list the probe should derive from it. The
 * parameterised test builds a processor from the case, passes it to channelconfigurations::of and
 * compares the result entry by entry, so the order of the list counts as well as its contents.
 */
#include "HostedUnit.h"

#include "host/au/ChannelConfigurations.h"

#include <functional>

using namespace lumenharp::au;
using namespace lumenharp::testing;

TEST(AudioUnitChannels, TheInstrumentOffersOnlyNoInputAndTwoOutputs)
{
    HostedUnit unit;
    const auto offered = unit.get<std::vector<ChannelInfo>>(Property::supportedNumChannels);
    // Stops the test here on any other size, because front() on an empty vector is undefined.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().inputs, 0);
    EXPECT_EQ(offered.front().outputs, 2);
}

namespace
{
// A processor with nothing but buses and a layout rule, to see the probe answer other rules the
// way Audio Unit hosts expect.
class LayoutRule final : public juce::AudioProcessor
{
public:
    using Rule = std::function<bool(const BusesLayout&)>;
    // A stereo output bus, and a stereo input bus when asked for.
    LayoutRule(bool hasInput, Rule accepts) : juce::AudioProcessor(busesFor(hasInput)), rule(std::move(accepts)) {}

    // Each layout question goes straight to the case's rule. The rule must hold a callable, since
    // calling an empty std::function throws.
    bool isBusesLayoutSupported(const BusesLayout& layout) const override { return rule(layout); }

    const juce::String getName() const override { return {}; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

private:
    // Static because it runs while the base class's constructor argument is being built, before
    // the rule member exists.
    static BusesProperties busesFor(bool hasInput)
    {
        auto buses = BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true);
        return hasInput ? buses.withInput("Input", juce::AudioChannelSet::stereo(), true) : buses;
    }

    Rule rule;
};

using Layout = juce::AudioProcessor::BusesLayout;
const auto stereo = juce::AudioChannelSet::stereo();

struct RuleCase
{
    const char* name;
    bool hasInput;
    LayoutRule::Rule rule;
    std::vector<ChannelInfo> expected; // -1: any count, -2: any count, the sides independent

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the struct's raw bytes.
    friend void PrintTo(const RuleCase& value, std::ostream* os) { *os << value.name; }
};

class EachRule : public ::testing::TestWithParam<RuleCase>
{
};

// A processor without an input bus is expected to show 0 inputs. The last rule also accepts zero
// inputs, as 0 <= 2, yet its expected list holds only one and two inputs, in that order.
INSTANTIATE_TEST_SUITE_P(
    Rules, EachRule,
    ::testing::Values(
        RuleCase { "StereoOutputOnly", false,
                   [](const Layout& l) { return l.getMainOutputChannelSet() == stereo; }, { { 0, 2 } } },
        RuleCase { "AnyOutputCount", false, [](const Layout&) { return true; }, { { 0, -1 } } },
        RuleCase { "StereoEffect", true,
                   [](const Layout& l) { return l.getMainInputChannelSet() == stereo && l.getMainOutputChannelSet() == stereo; },
                   { { 2, 2 } } },
        RuleCase { "EffectOfAnyMatchingCount", true,
                   [](const Layout& l) { return l.getMainInputChannels() == l.getMainOutputChannels(); }, { { -1, -1 } } },
        RuleCase { "MonoOrStereoInStereoOut", true,
                   [](const Layout& l) { return l.getMainInputChannels() <= 2 && l.getMainOutputChannelSet() == stereo; },
                   { { 1, 2 }, { 2, 2 } } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
} // namespace

TEST_P(EachRule, TheProbeOffersWhatTheRuleAccepts)
{
    const LayoutRule processor(GetParam().hasInput, GetParam().rule);

    const auto offered = channelconfigurations::of(processor);
    // The loop indexes both lists with the same i, so unequal sizes have to end the test first.
    ASSERT_EQ(offered.size(), GetParam().expected.size());
    for (size_t i = 0; i < offered.size(); ++i)
    {
        EXPECT_EQ(offered[i].inputs, GetParam().expected[i].inputs) << i;
        EXPECT_EQ(offered[i].outputs, GetParam().expected[i].outputs) << i;
    }
}
