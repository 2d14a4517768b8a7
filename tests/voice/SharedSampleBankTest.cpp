#include "plugin/LumenharpAudioProcessor.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using lumenharp::LumenharpSynth;
using lumenharp::SampleBank;

TEST(SharedSampleBank, TwoInstancesPlayFromTheSameDecodedRecordings)
{
    LumenharpAudioProcessor first;
    LumenharpAudioProcessor second;

    const auto& a = first.synth.sampleBank.samples;
    const auto& b = second.synth.sampleBank.samples;
    ASSERT_EQ(a.size(), 13u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (int channel : { 0, 1 })
            EXPECT_EQ(a[i].buffer.getReadPointer(channel), b[i].buffer.getReadPointer(channel)) << a[i].name;
}

// Named for the threading cases, which the set-up also runs under ThreadSanitizer.
TEST(SharedSampleBankThreading, InstancesBuiltOnManyThreadsAtOnceShareOneBank)
{
    constexpr int threads = 8;
    // Sized before the threads start, so each writes its own slot and the vector never reallocates
    // under them.
    std::vector<std::unique_ptr<LumenharpSynth>> synths(threads);
    std::atomic<int> waiting { threads };

    std::vector<std::thread> builders;
    for (int t = 0; t < threads; ++t)
        builders.emplace_back([&, t] {
            // Everyone starts together, so that several arrive while the first is still decoding.
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            synths[static_cast<size_t>(t)] = std::make_unique<LumenharpSynth>();
        });
    for (auto& builder : builders)
        builder.join();

    // All are alive at once, so a second bank built by a race would show as a different pointer.
    for (const auto& synth : synths)
    {
        ASSERT_NE(synth, nullptr);
        EXPECT_EQ(synth->sharedSampleBank, synths.front()->sharedSampleBank);
        EXPECT_EQ(synth->sampleBank.samples.size(), 13u);
    }
    // One owner for each synth: a further strong reference held elsewhere would make this 9 and
    // keep the bank alive after them.
    EXPECT_EQ(synths.front()->sharedSampleBank.use_count(), threads);
}

TEST(SharedSampleBank, FreedWithTheLastInstanceAndBuiltAgainForTheNext)
{
    // A weak pointer watches the bank without owning it, so the test itself cannot keep it alive.
    std::weak_ptr<const SampleBank> firstBank;
    {
        LumenharpSynth first;
        firstBank = first.sharedSampleBank;
        {
            LumenharpSynth second;
            EXPECT_EQ(second.sharedSampleBank, first.sharedSampleBank);
        }
        EXPECT_FALSE(firstBank.expired()) << "the first instance still plays from it";
    }
    EXPECT_TRUE(firstBank.expired()) << "no instance is left to hold the recordings";

    LumenharpSynth next;
    ASSERT_EQ(next.sampleBank.samples.size(), 13u);
    for (const auto& sample : next.sampleBank.samples)
        EXPECT_GT(sample.buffer.getMagnitude(0, 0, sample.buffer.getNumSamples()), 0.1f) << sample.name;
}

// Strikes that differ switched on in two instruments at once: one asks for the takes from its audio
// thread, the other decodes them in its prepareToPlay. One set is decoded, both play from it.
TEST(SharedSampleBankThreading, TakesAskedForFromOneAudioThreadWhileAnotherInstanceDecodesThem)
{
    LumenharpAudioProcessor playing;
    LumenharpAudioProcessor preparing;
    ASSERT_EQ(playing.synth.sharedTakes, preparing.synth.sharedTakes) << "one set of takes per process";
    playing.prepareToPlay(48000.0, 128); // with the option off: only the thread that waits for requests
    playing.synth.playingOptions.set(lumenharp::playing::Option::takes, 1.0f);

    std::atomic<bool> sawATakeOfItsOwn { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 128);
        for (int block = 0; block < 20000 && ! sawATakeOfItsOwn.load(); ++block)
        {
            juce::MidiBuffer midi;
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
            midi.addEvent(juce::MidiMessage::noteOff(1, 60), 64);
            playing.processBlock(buffer, midi);
            for (int v = 0; v < playing.synth.getNumVoices(); ++v)
            {
                const auto* voice = static_cast<const lumenharp::LumenharpVoice*>(playing.synth.getVoice(v));
                const auto* sample = voice->getCurrentSample();
                if (sample != nullptr && sample != &playing.synth.sampleBank.sampleForNote(60))
                    sawATakeOfItsOwn.store(true);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    preparing.synth.playingOptions.set(lumenharp::playing::Option::takes, 1.0f);
    preparing.prepareToPlay(44100.0, 128);
    EXPECT_TRUE(preparing.synth.sharedTakes->isReady());
    audio.join();
    EXPECT_TRUE(sawATakeOfItsOwn.load()) << "the playing instrument went on with take 1 alone";
}
