#include "tests/host/AudioThread.h"
#include "tests/host/HostCallback.h"
#include "tests/host/HostedParameters.h"
#include "tests/host/HostedTest.h"
#include "tests/host/NotePattern.h"
#include "tests/host/StateBlocks.h"
#include "tests/host/VirtualDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <thread>

namespace lumenharp::host
{
namespace
{
// Long enough for a window to be mapped, laid out and painted a few times (the editors' own
// timers tick at some tens of hertz), and for a closed one to be taken down; the tests assert
// nothing about time.
constexpr int showMilliseconds = 150;
constexpr int closeMilliseconds = 50;

// Lets the host's message loop run: window events, timers, repaints.
void runMessageLoop(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Opens the instance's editor in a window of its own on the desktop, as a host does, lets it
// show, and closes it again.
void openShowAndClose(juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setVisible(true);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    runMessageLoop(showMilliseconds);

    EXPECT_TRUE(editor->isOnDesktop());
    EXPECT_GT(editor->getWidth(), 0);
    EXPECT_GT(editor->getHeight(), 0);
    EXPECT_EQ(plugin.getActiveEditor(), editor.get());

    editor.reset();
    runMessageLoop(closeMilliseconds);
    EXPECT_EQ(plugin.getActiveEditor(), nullptr);
}

class EditorTest : public HostedTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(displayIsSet()) << "no display: set DISPLAY, or install Xvfb (Debian package xvfb) so that the "
                                       "tests can start one";
    }
};

TEST_P(EditorTest, OpensAndClosesColdAndWarm)
{
    const auto plugin = loadPrepared();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());
    const auto before = stateblocks::instrumentBlock(format(), stateblocks::save(*plugin));

    openShowAndClose(*plugin); // cold: the first editor of a freshly loaded plug-in
    openShowAndClose(*plugin); // warm: the same instance again
    {
        // A second instance's editor while the first instance lives.
        const auto second = loadPrepared();
        ASSERT_NE(second, nullptr);
        openShowAndClose(*second);
    }

    EXPECT_EQ(stateblocks::instrumentBlock(format(), stateblocks::save(*plugin)), before)
        << "opening the editor changed what the session saves";

    HostCallback callback(*plugin, sessionBlockSize);
    playSegment(callback, 4 * sessionBlockSize, sessionBlockSize);
    EXPECT_TRUE(callback.output().isClean()) << callback.output();
    EXPECT_GT(callback.output().peak, audiblePeak) << "silent after the editor closed";
}

TEST_P(EditorTest, OpensAndClosesWhileAudioRuns)
{
    // Users open and close the editor while a phrase plays, again and again.
    constexpr int openings = 3;
    constexpr int audioBlockSize = 256;

    const auto plugin = loadPrepared(sessionRate, audioBlockSize);
    ASSERT_NE(plugin, nullptr);
    OutputCheck output;
    {
        AudioThread audio(*plugin, audioBlockSize);
        for (int i = 0; i < openings; ++i)
            openShowAndClose(*plugin);
        output = audio.stop();
    }
    EXPECT_TRUE(output.isClean()) << output;
    EXPECT_GT(output.peak, audiblePeak);
}

TEST_P(EditorTest, SurvivesHundredsOfOpeningsWhileAudioAndAutomationRun)
{
    // A window opened and closed again and again, as fast as a user clicking through a session
    // can, while the audio thread plays and another host thread automates every parameter.
    constexpr int openings = 200;
    constexpr int audioBlockSize = 128;
    constexpr int stepsPerSweep = 7;

    const auto plugin = loadPrepared(sessionRate, audioBlockSize);
    ASSERT_NE(plugin, nullptr);
    const auto parameters = findHostedParameters(*plugin, format());
    for (const auto* parameter : parameters)
        ASSERT_NE(parameter, nullptr);

    std::atomic<bool> automating { true };
    OutputCheck output;
    {
        AudioThread audio(*plugin, audioBlockSize);
        std::thread automation([&] {
            for (int step = 0; automating.load(); ++step)
            {
                for (auto* parameter : parameters)
                    parameter->setValueNotifyingHost(static_cast<float>(step % stepsPerSweep) / (stepsPerSweep - 1));
                audio.waitForNextBlock();
            }
        });

        for (int i = 0; i < openings && ! HasFatalFailure(); ++i)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
            ASSERT_NE(editor, nullptr);
            editor->setVisible(true);
            editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
            // Every few openings the window lives long enough for its timers to tick.
            runMessageLoop(i % 10 == 0 ? showMilliseconds / 3 : 1);
            editor.reset();
            runMessageLoop(1);
        }

        automating = false;
        automation.join();
        output = audio.stop();
    }
    EXPECT_EQ(plugin->getActiveEditor(), nullptr);
    EXPECT_TRUE(output.isClean()) << output;
    EXPECT_GT(output.peak, audiblePeak);
}

LUMENHARP_FOR_EACH_FORMAT(EditorTest);
} // namespace
} // namespace lumenharp::host
