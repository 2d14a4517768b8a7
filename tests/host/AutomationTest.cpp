#include "tests/host/HostCallback.h"
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/NotePattern.h"
#include "tests/host/StateBlocks.h"

#include <random>
#include <vector>

namespace lumenharp::host
{
namespace
{
using AutomationTest = HostedTest;

// The hosted parameters for the nine, failing the test when one is missing.
std::array<juce::AudioProcessorParameter*, facts::numParameters> allNine(juce::AudioPluginInstance& plugin, Format format)
{
    const auto hosted = findHostedParameters(plugin, format);
    for (int i = 0; i < facts::numParameters; ++i)
        EXPECT_NE(hosted[static_cast<size_t>(i)], nullptr) << facts::parameters[static_cast<size_t>(i)].identifier;
    return hosted;
}

TEST_P(AutomationTest, RandomAutomationOfEveryParameterEvery32Samples)
{
    // Dense automation: a host writes a new value for all nine every 32 samples (the
    // granularity of many hosts' automation) for two seconds, while a phrase plays.
    constexpr int automationStep = 32;
    const auto numSteps = static_cast<int>(2.0 * sessionRate) / automationStep;
    // A strike every 1024 samples (47 a second at 48 kHz), each on the next bar, fairly loud; the
    // seed is arbitrary and fixed so that every run is the same.
    constexpr int stepsPerStrike = 1024 / automationStep;
    constexpr float velocity = 0.9f;
    constexpr unsigned seed = 1337;

    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    const auto hosted = allNine(*plugin, format());
    ASSERT_FALSE(HasFailure());

    std::mt19937 random(seed);
    std::uniform_real_distribution<float> normalised(0.0f, 1.0f);
    std::array<float, facts::numParameters> last {};
    HostCallback callback(*plugin, sessionBlockSize);
    for (int step = 0; step < numSteps; ++step)
    {
        for (size_t i = 0; i < hosted.size(); ++i)
            hosted[i]->setValue(last[i] = normalised(random));

        if (step % stepsPerStrike == 0)
        {
            const auto strike = static_cast<size_t>(step / stepsPerStrike);
            if (strike > 0)
                callback.noteOff(facts::barNotes[(strike - 1) % facts::barNotes.size()]);
            callback.noteOn(facts::barNotes[strike % facts::barNotes.size()], velocity);
        }
        callback.process(automationStep);
    }
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak);
    EXPECT_EQ(callback.allocationsAfterFirstBlock(), 0);

    // The instrument ends where the automation left it, to within the parameter's step.
    const auto xml = stateblocks::xmlOf(stateblocks::instrumentBlock(format(), stateblocks::save(*plugin)));
    ASSERT_NE(xml, nullptr);
    const auto values = stateblocks::parameterValues(*xml);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& parameter = facts::parameters[static_cast<size_t>(i)];
        EXPECT_NEAR(values.at(parameter.identifier), plainValue(i, last[static_cast<size_t>(i)]), parameter.interval)
            << parameter.identifier;
    }
}

TEST_P(AutomationTest, EveryCombinationOfParameterExtremesGivesCleanAudibleOutput)
{
    // Each of the nine at its minimum or its maximum: 2 to the 9th combinations, each short
    // (the lowest and highest bar struck at full strength, three blocks of 256 samples, 16 ms)
    // and played straight after the last, so that every change meets ringing notes.
    constexpr int numCombinations = 1 << facts::numParameters;
    constexpr int blockSize = 256;
    constexpr int blocksPerCombination = 3;
    constexpr int strikes[] { 60, 81 };
    constexpr float velocity = 1.0f;

    const auto plugin = loadPrepared(sessionRate, blockSize);
    ASSERT_NE(plugin, nullptr);
    const auto hosted = allNine(*plugin, format());
    ASSERT_FALSE(HasFailure());

    HostCallback callback(*plugin, blockSize);
    std::vector<int> unclean;
    for (int combination = 0; combination < numCombinations; ++combination)
    {
        for (size_t i = 0; i < hosted.size(); ++i)
            hosted[i]->setValue(((combination >> i) & 1) != 0 ? 1.0f : 0.0f);
        for (const auto note : strikes)
            callback.noteOn(note, velocity);
        for (int block = 0; block < blocksPerCombination; ++block)
            callback.process(blockSize);
        for (const auto note : strikes)
            callback.noteOff(note);

        // Clean is not enough: the two strikes must be heard at every setting.
        const auto output = callback.takeOutput();
        if (! output.isClean() || output.peak <= audiblePeak)
            unclean.push_back(combination);
    }

    // Named by the parameters at their maximum, the others being at their minimum.
    juce::StringArray firstUnclean;
    if (! unclean.empty())
        for (int i = 0; i < facts::numParameters; ++i)
            if (((unclean.front() >> i) & 1) != 0)
                firstUnclean.add(facts::parameters[static_cast<size_t>(i)].identifier);
    EXPECT_TRUE(unclean.empty()) << unclean.size() << " combinations give broken or silent output, the first with these at their "
                                 << "maximum: " << firstUnclean.joinIntoString(", ");
}

LUMENHARP_FOR_EACH_FORMAT(AutomationTest);
} // namespace
} // namespace lumenharp::host
