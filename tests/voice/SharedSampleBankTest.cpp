#include "plugin/LumenharpAudioProcessor.h"
#include "voice/LumenharpSynth.h"

#include <gtest/gtest.h>

#include <atomic>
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
    EXPECT_EQ(synths.front()->sharedSampleBank.use_count(), threads);
}

TEST(SharedSampleBank, FreedWithTheLastInstanceAndBuiltAgainForTheNext)
{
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
