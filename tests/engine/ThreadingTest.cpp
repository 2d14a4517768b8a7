#include "parameters/Parameters.h"
#include "support/Deadline.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace lumenharp::testing;

namespace
{
// Plays blocks on its own thread, the way a host's audio thread does, until told to stop, and
// records whether any output sample was out of bounds.
class AudioThread
{
public:
    explicit AudioThread(LumenharpAudioProcessor& processor)
        : worker([this, &processor] {
              juce::AudioBuffer<float> buffer(2, 128);
              juce::MidiBuffer midi;
              midi.ensureSize(512);
              int block = 0;
              while (! stop.load())
              {
                  midi.clear();
                  if (block % 8 == 0) // a new note every eight blocks
                      midi.addEvent(juce::MidiMessage::noteOn(1, 60 + (block / 8) % 22, 0.9f), 0);
                  processor.processBlock(buffer, midi);
                  for (int ch = 0; ch < 2; ++ch)
                      for (int k = 0; k < buffer.getNumSamples(); ++k)
                          if (! std::isfinite(buffer.getSample(ch, k)) || std::abs(buffer.getSample(ch, k)) > 0.94f)
                              faulty = true;
                  ++block;
                  blocks = block;
              }
              finished = true;
          })
    {
    }

    ~AudioThread()
    {
        stop = true;
        if (! waitUntil([this] { return finished.load(); }))
            failStuckThread("the audio thread did not return from its block");
        worker.join();
    }

    // Returns once the audio thread has played `count` blocks; a thread stuck in a block fails
    // the test instead of hanging it.
    void waitForBlocks(int count) const
    {
        if (! waitUntil([this, count] { return blocks.load() >= count; }))
            failStuckThread("the audio thread stopped playing blocks");
    }

    std::atomic<bool> faulty { false };

private:
    std::atomic<bool> stop { false }, finished { false };
    std::atomic<int> blocks { 0 };
    std::thread worker;
};
} // namespace

TEST(Threading, StateRestoredAndSavedWhileAudioRuns)
{
    LumenharpAudioProcessor source;
    setPlainValue(source, "delayTime", 300.0f);
    setPlainValue(source, "reverbMix", 0.6f);
    source.factoryPresetIndex = 5;
    juce::MemoryBlock saved;
    source.getStateInformation(saved);

    LumenharpAudioProcessor processor;
    processor.prepareToPlay(48000.0, 128);
    {
        AudioThread audio(processor);
        for (int round = 0; round < 20; ++round)
        {
            processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
            juce::MemoryBlock again;
            processor.getStateInformation(again);
            EXPECT_EQ(again, saved);
            audio.waitForBlocks(round * 2);
        }
        EXPECT_FALSE(audio.faulty.load());
    }
    EXPECT_EQ(processor.factoryPresetIndex.load(), 5);
    EXPECT_FLOAT_EQ(plainValue(processor, "delayTime"), 300.0f);
}

TEST(Threading, ParametersAndBarsChangeWhileAudioRuns)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(44100.0, 128);
    AudioThread audio(processor);

    juce::Random random(3); // any fixed sequence
    for (int round = 0; round < 200; ++round)
    {
        for (const auto& info : lumenharp::parameters::table)
            processor.apvts.getParameter(info.identifier)->setValueNotifyingHost(random.nextFloat());
        processor.keyboardState.noteOn(1, 60 + round % 22, 0.92f);
        processor.keyboardState.noteOff(1, 60 + (round + 11) % 22, 0.0f);
        if (round % 20 == 0)
            audio.waitForBlocks(round / 4);
    }
    audio.waitForBlocks(60);
    EXPECT_FALSE(audio.faulty.load());
}

// Some plug-in formats delete the instrument on a host thread while the framework's message
// thread keeps running the parameter tree's timer. Deleting waits until the message thread is
// between callbacks, so no callback can find the tree half gone.
TEST(Threading, DeletingOffTheMessageThreadWaitsForItsCallbacks)
{
    std::atomic<bool> callbackRunning { false }, callbackFinished { false }, finishedBeforeDeletion { false };
    std::atomic<bool> done { false };

    std::thread host([&] {
        auto processor = std::make_unique<LumenharpAudioProcessor>();
        juce::MessageManager::callAsync([&] {
            callbackRunning = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // a long callback
            callbackFinished = true;
        });
        if (! waitUntil([&] { return callbackRunning.load(); }))
            failStuckThread("the message thread never ran the callback");
        processor.reset();
        finishedBeforeDeletion = callbackFinished.load();
        done = true;
    });

    const auto until = std::chrono::steady_clock::now() + stuckThreadDeadline;
    while (! done.load())
    {
        if (std::chrono::steady_clock::now() > until)
            failStuckThread("deleting the instance off the message thread");
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    host.join();
    EXPECT_TRUE(finishedBeforeDeletion.load());
}

// Scales loaded, cleared and restored with a state on the host's other threads while the voices
// read the tuning at every strike: the audio thread never waits, and no read meets a write.
TEST(Threading, ScalesSwappedWhileAudioRuns)
{
    constexpr const char* meantone = "Meantone\n12\n76.049\n193.157\n310.265\n386.314\n503.422\n579.471\n"
                                     "696.578\n772.627\n889.735\n1006.843\n1082.892\n2/1\n";
    constexpr const char* whiteKeys = "12\n0\n127\n60\n69\n432.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

    LumenharpAudioProcessor source;
    ASSERT_EQ(lumenharp::tuning::loadScale(source.synth.sharedTuning, meantone, whiteKeys).problem,
              lumenharp::tuning::LoadedScaleReading::Problem::none);
    juce::MemoryBlock saved;
    source.getStateInformation(saved);

    LumenharpAudioProcessor processor;
    processor.prepareToPlay(48000.0, 128);
    {
        AudioThread audio(processor);
        std::thread host([&] {
            for (int round = 0; round < 20; ++round)
            {
                processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
                juce::MemoryBlock block;
                processor.getStateInformation(block);
                audio.waitForBlocks(round * 2);
            }
        });
        for (int round = 0; round < 40; ++round)
        {
            if (round % 2 == 0)
                lumenharp::tuning::loadScale(processor.synth.sharedTuning, meantone, std::nullopt);
            else
                processor.synth.sharedTuning.clear();
            audio.waitForBlocks(round);
        }
        host.join();
        audio.waitForBlocks(60);
        EXPECT_FALSE(audio.faulty.load());
    }
}
