// Which bar a note plays in each range: the 13 bars by today's rule in the default range, the
// concert range's own bar on every note from C2 to C7 once it is made, and today's choice until
// then.

#include "plugin/LumenharpAudioProcessor.h"
#include "voice/ConcertBank.h"
#include "voice/LumenharpSound.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace lumenharp;

namespace
{
constexpr float rangeBars13 = 0.0f;
constexpr float rangeConcert = 1.0f;
// Making every bar takes a few seconds on one core; a slow machine gets far longer.
constexpr int makingTimeoutMilliseconds = 120000;

double equalTempered(int note) { return 440.0 * std::exp2((note - 69) / 12.0); }

// One voice on the process's banks, as the synthesiser makes them.
struct RangeFixture : ::testing::Test
{
    RangeFixture() { voice.setCurrentPlaybackSampleRate(48000.0); }

    const SampleData* barPlayedFor(int note)
    {
        voice.startNote(note, 1.0f, &sound, 8192);
        const auto* bar = voice.getCurrentSample();
        voice.stopNote(0.0f, false);
        return bar;
    }

    std::shared_ptr<const SampleBank> recorded = acquireSharedSampleBank();
    std::shared_ptr<ConcertBank> concert = acquireSharedConcertBank(*recorded);
    VoiceParameters parameters;
    playing::SharedOptions options;
    LumenharpSound sound;
    LumenharpVoice voice { *recorded, parameters, options, tuning::equalTemperament(), nullptr, concert.get() };
};
} // namespace

TEST(ConcertBars, LieOnEverySemitoneFromC2ToC7WithTheRecordedBarsAmongThem)
{
    const auto& bars = concertBars();
    ASSERT_EQ(bars.size(), 61u);
    int recordedFound = 0;
    for (std::size_t i = 0; i < bars.size(); ++i)
    {
        const auto& bar = bars[i];
        SCOPED_TRACE(bar.name);
        EXPECT_EQ(bar.rootNote, 36 + static_cast<int>(i));
        if (bar.recordedIndex >= 0)
        {
            const auto& recorded = recordedBars[static_cast<std::size_t>(bar.recordedIndex)];
            EXPECT_EQ(bar.name, recorded.name);
            EXPECT_EQ(bar.rootNote, recorded.rootNote);
            EXPECT_EQ(bar.rootFrequency, recorded.rootFrequency);
            ++recordedFound;
        }
        else
        {
            EXPECT_NEAR(1200.0 * std::log2(bar.rootFrequency / equalTempered(bar.rootNote)), 0.0, 1.0e-9);
        }
    }
    EXPECT_EQ(recordedFound, 13);
    EXPECT_EQ(bars.front().name, "C2");
    EXPECT_EQ(bars[6].fileName, "Fs2.wav");
    EXPECT_EQ(bars.back().name, "C7");
}

TEST_F(RangeFixture, TheDefaultRangePlaysTheThirteenBarsByTodaysRule)
{
    options.set(playing::Option::range, rangeBars13);
    // Bars made below, inside and above the recorded ones change nothing in this range.
    for (const int note : { 36, 61, 96 })
        concert->makeNow(note);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(barPlayedFor(note), &recorded->sampleForNote(note)) << "note " << note;
}

TEST_F(RangeFixture, TheConcertRangePlaysEveryNoteFromItsOwnBarOnceMade)
{
    options.set(playing::Option::range, rangeConcert);
    ASSERT_TRUE(concert->waitUntilComplete(makingTimeoutMilliseconds));
    for (int note = 0; note < 128; ++note)
    {
        const auto* bar = barPlayedFor(note);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->rootNote, std::clamp(note, lowestConcertNote, highestConcertNote)) << "note " << note;
    }
    // The recorded bars are the very recordings the 13-bar range plays: the same samples.
    for (const auto& recordedBar : recorded->samples)
        EXPECT_EQ(barPlayedFor(recordedBar.rootNote), &recordedBar) << recordedBar.name;
}

TEST_F(RangeFixture, ANoteStruckBeforeItsBarIsMadePlaysTodaysChoice)
{
    // A bank of its own, so that nothing is made yet, and a voice that plays from it.
    ConcertBank unmade(*recorded);
    unmade.startMaking();
    LumenharpVoice early { *recorded, parameters, options, tuning::equalTemperament(), nullptr, &unmade };
    early.setCurrentPlaybackSampleRate(48000.0);
    options.set(playing::Option::range, rangeConcert);

    for (const int note : { 36, 48, 61, 85, 96 })
    {
        early.startNote(note, 1.0f, &sound, 8192);
        EXPECT_EQ(early.getCurrentSample(), &recorded->sampleForNote(note)) << "note " << note;
        early.stopNote(0.0f, false);
    }
    // Those notes asked for the bars: the bank's own thread makes them, the nearest the recorded
    // range first.
    while (unmade.barFor(59) == nullptr)
        std::this_thread::yield();
    early.startNote(59, 1.0f, &sound, 8192);
    EXPECT_EQ(early.getCurrentSample()->name, "B3");
}

TEST(ConcertBank, MakesNothingUntilANoteAsksForIt)
{
    LumenharpSynth synth;
    synth.playingOptions.set(playing::Option::range, rangeConcert);
    EXPECT_EQ(synth.concertBank->bytesMade(), 0u);
    EXPECT_EQ(synth.concertBank->barFor(40), nullptr);
    EXPECT_EQ(synth.concertBank->barFor(60), &synth.sampleBank.samples.front()) << "the recorded C4 is there at once";
}

TEST(ConcertBank, IsSharedByEveryInstrumentInTheProcess)
{
    LumenharpSynth first;
    LumenharpSynth second;
    EXPECT_EQ(first.concertBank, second.concertBank);
    const auto& made = first.concertBank->makeNow(40);
    EXPECT_EQ(second.concertBank->barFor(40), &made);
}

TEST(ConcertBank, AMadeBarIsTheFloatsOfItsTwentyFourBitFile)
{
    const auto& bar = concertBars()[0]; // C2, the longest
    const auto made = makeConcertBar(bar);
    EXPECT_EQ(made.name, "C2");
    EXPECT_EQ(made.rootNote, 36);
    EXPECT_EQ(made.sampleRate, 44100.0);
    ASSERT_EQ(made.buffer.getNumChannels(), 2);
    ASSERT_GT(made.buffer.getNumSamples(), 44100 * 4) << "a low bar rings for seconds";
    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < made.buffer.getNumSamples(); n += 997) // a prime stride over the take
        {
            const double scaled = made.buffer.getSample(channel, n) * 8388608.0; // 2^23
            EXPECT_EQ(scaled, std::round(scaled)) << "frame " << n;
        }
    EXPECT_EQ(made.buffer.getSample(0, 0), 0.0f) << "it starts on a zero frame at the strike";
    EXPECT_EQ(made.buffer.getSample(1, made.buffer.getNumSamples() - 1), 0.0f) << "and fades to zero";
}

// The concert range's offline render, which waits for every bar, is ConcertScaleTest.cpp's.
TEST(ConcertBank, AnOfflineRenderInTheThirteenBarRangeWaitsForNone)
{
    LumenharpAudioProcessor offline;
    offline.setNonRealtime(true);
    offline.prepareToPlay(48000.0, 512);
    EXPECT_EQ(offline.synth.concertBank->bytesMade(), 0u);
    EXPECT_FALSE(offline.synth.concertBank->isComplete());
}

// Named for the threading cases: voices read the bank while its thread makes the bars, and the
// bank is let go of half way through.
TEST(ConcertBankThreading, VoicesPlayWhileTheBarsAreMadeAndTheBankStopsHalfWay)
{
    const auto recorded = acquireSharedSampleBank();
    auto concert = std::make_unique<ConcertBank>(*recorded);
    concert->startMaking();
    concert->request();

    // Plays every note until it has played a bar the thread made (B3, among the first), whole
    // to its faded last frame.
    int wholeBarsSeen = 0;
    std::thread audio([&] {
        while (wholeBarsSeen == 0)
            for (int note = lowestConcertNote; note <= highestConcertNote; ++note)
                if (const auto* bar = concert->barFor(note); bar != nullptr && bar->rootNote == note && note < 60)
                    wholeBarsSeen += bar->buffer.getSample(1, bar->buffer.getNumSamples() - 1) == 0.0f ? 1 : 0;
    });
    audio.join();
    EXPECT_GT(wholeBarsSeen, 0);
    EXPECT_FALSE(concert->isComplete()) << "the low bars take seconds more";
    concert.reset(); // stops after the bar it is making
}
