#include "tests/host/AudioThread.h"
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/InstrumentFacts.h"
#include "tests/host/NotePattern.h"
#include "tests/host/SessionValues.h"
#include "tests/host/StateBlocks.h"

#include <random>
#include <thread>

namespace lumenharp::host
{
namespace
{
using namespace stateblocks;

// The audio thread's block: a common low-latency setting.
constexpr int audioBlockSize = 256;

void expectValues(juce::AudioPluginInstance& plugin, Format format, const std::array<double, facts::numParameters>& expected)
{
    const auto hosted = findHostedParameters(plugin, format);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto at = static_cast<size_t>(i);
        ASSERT_NE(hosted[at], nullptr);
        EXPECT_NEAR(plainValue(i, hosted[at]->getValue()), expected[at], valueTolerance(i)) << facts::parameters[at].identifier;
    }
}

using ConcurrencyTest = HostedTest;

TEST_P(ConcurrencyTest, StateRestoredWhileAudioRuns)
{
    // A user flicking between two saved versions of a sound while it plays: restored, and saved
    // again, on the message thread, each time the audio thread has moved on by a block; forty
    // times, twenty of each.
    constexpr int restores = 40;

    const auto plugin = loadPrepared(sessionRate, audioBlockSize);
    ASSERT_NE(plugin, nullptr);
    const auto defaults = save(*plugin);
    setSessionValues(*plugin, format());
    ASSERT_FALSE(HasFailure());
    const auto session = save(*plugin);

    OutputCheck output;
    {
        AudioThread audio(*plugin, audioBlockSize);
        for (int i = 0; i < restores; ++i)
        {
            // Ends on the session's state.
            const auto& state = i % 2 == 0 ? defaults : session;
            plugin->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            audio.waitForNextBlock();
            EXPECT_GT(save(*plugin).getSize(), 0u);
        }
        output = audio.stop();
    }

    EXPECT_TRUE(output.isClean()) << output;
    EXPECT_GT(output.peak, audiblePeak);
    processOneBlock(*plugin);
    expectValues(*plugin, format(), sessionValues);
    EXPECT_EQ(instrumentBlock(format(), save(*plugin)), instrumentBlock(format(), session));
}

TEST_P(ConcurrencyTest, ParametersSetFromOtherThreadsWhileAudioRuns)
{
    // The message thread (a user turning knobs) and another thread (a control surface) set random
    // values while the audio thread plays; then the message thread sets the session's values.
    // Some thousands of changes each, from two different (arbitrary, fixed) seeds.
    constexpr int changesPerThread = 4000;
    constexpr unsigned messageSeed = 7;
    constexpr unsigned surfaceSeed = 11;

    const auto plugin = loadPrepared(sessionRate, audioBlockSize);
    ASSERT_NE(plugin, nullptr);
    const auto hosted = findHostedParameters(*plugin, format());
    for (const auto* parameter : hosted)
        ASSERT_NE(parameter, nullptr);

    const auto turnKnobs = [&hosted](unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> normalised(0.0f, 1.0f);
        std::uniform_int_distribution<size_t> which(0, hosted.size() - 1);
        for (int i = 0; i < changesPerThread; ++i)
            hosted[which(random)]->setValueNotifyingHost(normalised(random));
    };

    OutputCheck output;
    {
        AudioThread audio(*plugin, audioBlockSize);
        std::thread surface(turnKnobs, surfaceSeed);
        turnKnobs(messageSeed);
        surface.join();
        // The framework's VST3 host hands values set off the message thread to the plug-in's
        // edit controller later, on a timer of the message thread or when it saves, where they
        // would override anything set in between. A save delivers them now, as the timer would.
        save(*plugin);
        for (int i = 0; i < facts::numParameters; ++i)
            hosted[static_cast<size_t>(i)]->setValueNotifyingHost(normalisedValue(i, sessionValues[static_cast<size_t>(i)]));
        audio.waitForNextBlock();
        output = audio.stop();
    }

    EXPECT_TRUE(output.isClean()) << output;
    EXPECT_GT(output.peak, audiblePeak);
    processOneBlock(*plugin);
    expectValues(*plugin, format(), sessionValues);

    const auto xml = xmlOf(instrumentBlock(format(), save(*plugin)));
    ASSERT_NE(xml, nullptr);
    const auto saved = parameterValues(*xml);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto& parameter = facts::parameters[static_cast<size_t>(i)];
        EXPECT_NEAR(saved.at(parameter.identifier), sessionValues[static_cast<size_t>(i)], valueTolerance(i))
            << parameter.identifier << " as saved";
    }
}

LUMENHARP_FOR_EACH_FORMAT(ConcurrencyTest);
} // namespace
} // namespace lumenharp::host
