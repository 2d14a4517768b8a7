// Strikes that differ: with the option on, each bar plays its takes in turn, never one twice in a
// row, the same way on every render from prepareToPlay on; with it off (the default) every strike
// is the bar's one recording, exactly as without the option.

#include "plugin/LumenharpAudioProcessor.h"
#include "tests/host/AllocationCounter.h"
#include "tests/resources/CommittedTakes.h"
#include "tests/support/Deadline.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <iostream>
#include <string>
#include <vector>

using namespace lumenharp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int takeOne = 1;

void switchTakes(playing::SharedOptions& options, bool on)
{
    options.set(playing::Option::takes, on ? 1.0f : 0.0f);
}

// Which take (1, 2, 3, ...) of its bar a voice's note plays; 0 for a recording that is none of
// the bar's takes.
int takeNumberOf(const LumenharpSynth& synth, const SampleData* playing)
{
    if (playing == nullptr)
        return 0;
    const SampleData& recording = synth.sampleBank.sampleForNote(playing->rootNote);
    if (playing == &recording)
        return takeOne;
    if (const SampleData* extra = synth.sharedTakes->extraTakesOf(playing->rootNote))
        for (int t = 0; t < numExtraTakes; ++t)
            if (playing == extra + t)
                return t + 2;
    return 0;
}

// Strikes `note` on the synthesiser and tells which take the voice that took it plays.
int strike(LumenharpSynth& synth, int note)
{
    synth.noteOn(1, note, 0.8f);
    for (int v = 0; v < synth.getNumVoices(); ++v)
    {
        const auto* voice = static_cast<const LumenharpVoice*>(synth.getVoice(v));
        if (voice->isKeyDown() && voice->getCurrentlyPlayingNote() == note)
        {
            const int take = takeNumberOf(synth, voice->getCurrentSample());
            synth.noteOff(1, note, 0.0f, true);
            return take;
        }
    }
    return 0;
}

std::string joined(const std::vector<int>& values)
{
    std::string out;
    for (const int value : values)
        out += (out.empty() ? "" : " ") + std::to_string(value);
    return out;
}

// --- The order ---------------------------------------------------------------------------------
// A note of -1 stands for prepareToPlay.
constexpr int prepare = -1;
struct OrderCase
{
    const char* name;
    std::vector<int> notes;
    std::vector<int> takes; // the take each note plays
};

class TakeOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(TakeOrder, GoesThroughTheBarsTakesInTurn)
{
    LumenharpAudioProcessor processor;
    switchTakes(processor.synth.playingOptions, true);
    processor.prepareToPlay(sampleRate, blockSize);

    std::vector<int> played;
    for (const int note : GetParam().notes)
    {
        if (note == prepare)
            processor.prepareToPlay(sampleRate, blockSize);
        else
            played.push_back(strike(processor.synth, note));
    }
    std::cout << GetParam().name << ": takes " << joined(played) << "\n";
    EXPECT_EQ(played, GetParam().takes);
}

const OrderCase orderCases[] = {
    { "oneBarStruckEightTimes", { 60, 60, 60, 60, 60, 60, 60, 60 }, { 1, 2, 3, 1, 2, 3, 1, 2 } },
    { "twoBarsInAlternation", { 60, 62, 60, 62, 60, 62 }, { 1, 1, 2, 2, 3, 3 } },
    // Note 61 plays the C4 bar, as 60 does: one bar, one turn.
    { "twoNotesOfOneBar", { 60, 61, 60, 61 }, { 1, 2, 3, 1 } },
    { "theTopBar", { 81, 81, 81, 81 }, { 1, 2, 3, 1 } },
    { "restartedByPrepareToPlay", { 60, 60, prepare, 60, 60, 67, prepare, 67 }, { 1, 2, 1, 2, 1, 1 } },
};

INSTANTIATE_TEST_SUITE_P(StrikesThatDiffer, TakeOrder, ::testing::ValuesIn(orderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

TEST(Takes, NeverPlaysOneTakeTwiceInARowOnAnyBar)
{
    LumenharpAudioProcessor processor;
    switchTakes(processor.synth.playingOptions, true);
    processor.prepareToPlay(sampleRate, blockSize);
    for (const auto& bar : recordedBars)
    {
        std::vector<int> played;
        for (int n = 0; n < 2 * takesPerBar + 1; ++n)
            played.push_back(strike(processor.synth, bar.rootNote));
        for (std::size_t n = 1; n < played.size(); ++n)
            EXPECT_NE(played[n], played[n - 1]) << bar.name << ": " << joined(played);
        for (int take = 1; take <= takesPerBar; ++take)
            EXPECT_NE(std::find(played.begin(), played.end(), take), played.end()) << bar.name << " never plays take " << take;
    }
}

// --- What is played ----------------------------------------------------------------------------
TEST(Takes, AreTheCommittedFilesDecodedAtTheBarsRootFrequency)
{
    LumenharpSynth synth;
    synth.sharedTakes->loadNow();
    ASSERT_TRUE(synth.sharedTakes->isReady());
    for (std::size_t b = 0; b < recordedBars.size(); ++b)
    {
        const auto& bar = recordedBars[b];
        const SampleData* extra = synth.sharedTakes->extraTakesOf(bar.rootNote);
        ASSERT_NE(extra, nullptr) << bar.name;
        for (int t = 0; t < numExtraTakes; ++t)
        {
            const SampleData& take = extra[t];
            const auto committed = lumenharp::testing::readTakeChannels(bar, t + 2);
            ASSERT_EQ(take.buffer.getNumSamples(), bar.frames) << bar.name << " take " << t + 2;
            EXPECT_EQ(take.rootNote, bar.rootNote);
            EXPECT_EQ(take.rootFrequency, bar.rootFrequency);
            EXPECT_EQ(take.sampleRate, synth.sampleBank.samples[b].sampleRate);
            // The 24-bit values, decoded as the bank decodes its recordings.
            float largestDifference = 0.0f;
            for (int n = 0; n < bar.frames; ++n)
                largestDifference = std::max({ largestDifference,
                                               std::abs(take.buffer.getSample(0, n) - committed.left[static_cast<std::size_t>(n)]),
                                               std::abs(take.buffer.getSample(1, n) - committed.right[static_cast<std::size_t>(n)]) });
            EXPECT_LT(largestDifference, 1.0e-6f) << bar.name << " take " << t + 2;
        }
    }
}

// --- For the pictures in docs/sound/ ---------------------------------------------------------
// Interleaved stereo, written as 24-bit WAV under the test output folder when one is given.
void writeForPictures(const std::string& name, const std::vector<float>& interleaved)
{
    const char* folder = std::getenv("LUMENHARP_TEST_OUTPUT_DIR");
    if (folder == nullptr)
        return;
    const auto file = juce::File(folder).getChildFile("takes").getChildFile(name + ".wav");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    const int frames = static_cast<int>(interleaved.size() / 2);
    juce::AudioBuffer<float> buffer(2, frames);
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < 2; ++c)
            buffer.setSample(c, n, interleaved[2 * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)]);
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr)
        return;
    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer(buffer, 0, frames);
}

// The strikes one after another, each less the first: silence where a strike is the first again.
std::vector<float> lessTheFirst(const std::vector<std::vector<float>>& strikes)
{
    std::vector<float> out;
    for (const auto& strike : strikes)
        for (std::size_t n = 0; n < strike.size(); ++n)
            out.push_back(strike[n] - strikes.front()[n]);
    return out;
}

// --- Eight repeats, rendered -------------------------------------------------------------------
// Eight strikes of one note a quarter of a second apart, each held 0.2 s, through the whole
// instrument at its defaults, and half a second after (then the voices are left to fall silent).
constexpr int repeats = 8;
constexpr double repeatSeconds = 0.25;
constexpr double heldSeconds = 0.2;
constexpr double tailSeconds = 0.5;
constexpr int pictureNote = 69; // A4

std::vector<float> renderRepeats(LumenharpAudioProcessor& processor, int note)
{
    processor.prepareToPlay(sampleRate, blockSize);
    const auto at = [](double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); };
    juce::MidiBuffer all;
    for (int r = 0; r < repeats; ++r)
    {
        all.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), at(r * repeatSeconds));
        all.addEvent(juce::MidiMessage::noteOff(1, note), at(r * repeatSeconds + heldSeconds));
    }
    const int total = at(repeats * repeatSeconds + tailSeconds);
    std::vector<float> out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    for (int done = 0; done < total; done += blockSize)
    {
        juce::MidiBuffer block;
        block.addEvents(all, done, blockSize, -done);
        buffer.clear();
        processor.processBlock(buffer, block);
        for (int n = 0; n < blockSize; ++n)
            for (int c = 0; c < 2; ++c)
                out.push_back(buffer.getSample(c, n));
    }
    // Let every voice fall silent, so that a render after this one starts from silence too.
    juce::MidiBuffer none;
    while (processor.synth.isSounding())
        processor.processBlock(buffer, none);
    return out;
}

std::vector<float> renderRepeats(bool takesOn, int note)
{
    LumenharpAudioProcessor processor;
    switchTakes(processor.synth.playingOptions, takesOn);
    return renderRepeats(processor, note);
}

// Each strike on its own: the first 150 ms of the voice's sound, with nothing before it, then
// cut. Two strikes are one strike when their first 50 ms correlate at 0.98 or more.
constexpr double strikeSeconds = 0.15;
constexpr double comparedSeconds = 0.05;
constexpr double mostStrikeCorrelation = 0.98;

std::vector<std::vector<float>> isolatedStrikes(bool takesOn, int note)
{
    LumenharpAudioProcessor processor;
    switchTakes(processor.synth.playingOptions, takesOn);
    processor.prepareToPlay(sampleRate, blockSize);
    const auto frames = static_cast<int>(std::lround(strikeSeconds * sampleRate));
    std::vector<std::vector<float>> strikes;
    juce::AudioBuffer<float> buffer(2, frames);
    for (int r = 0; r < repeats; ++r)
    {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), 0);
        buffer.clear();
        processor.synth.renderNextBlock(buffer, midi, 0, frames);
        std::vector<float> strike;
        for (int n = 0; n < frames; ++n)
            for (int c = 0; c < 2; ++c)
                strike.push_back(buffer.getSample(c, n));
        strikes.push_back(std::move(strike));
        // Cut, and let the cut's short fade run out where it is not heard.
        processor.synth.allNotesOff(0, false);
        juce::MidiBuffer none;
        processor.synth.renderNextBlock(buffer, none, 0, frames);
    }
    return strikes;
}

double correlation(const std::vector<float>& a, const std::vector<float>& b)
{
    const auto compared = static_cast<std::size_t>(2 * std::lround(comparedSeconds * sampleRate)); // two channels
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t n = 0; n < a.size() && n < b.size() && n < compared; ++n)
    {
        ab += static_cast<double>(a[n]) * b[n];
        aa += static_cast<double>(a[n]) * a[n];
        bb += static_cast<double>(b[n]) * b[n];
    }
    return ab / std::sqrt(aa * bb);
}

TEST(Takes, TheSameNotesRenderTheSameBytes)
{
    const auto first = renderRepeats(true, pictureNote);
    const auto second = renderRepeats(true, pictureNote);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "two renders of the same notes with strikes that differ";

    // And the same processor again, from its next prepareToPlay.
    LumenharpAudioProcessor processor;
    switchTakes(processor.synth.playingOptions, true);
    const auto once = renderRepeats(processor, pictureNote);
    const auto again = renderRepeats(processor, pictureNote);
    EXPECT_TRUE(once == again) << "a second render after prepareToPlay";
    EXPECT_TRUE(once == first);
    writeForPictures("A4-eight-repeats-takes", first);
    writeForPictures("A4-eight-repeats-one-take", renderRepeats(false, pictureNote));
}

class RepeatedStrikes : public ::testing::TestWithParam<int>
{
};

TEST_P(RepeatedStrikes, DifferOnlyWithTheOptionOn)
{
    const int note = GetParam();
    const auto plain = isolatedStrikes(false, note);
    const auto differing = isolatedStrikes(true, note);
    for (int r = 1; r < repeats; ++r)
    {
        const auto& strike = differing[static_cast<std::size_t>(r)];
        const double withTakes = correlation(differing[static_cast<std::size_t>(r - 1)], strike);
        std::cout << "note " << note << " strike " << r + 1 << ": the same samples as the first without takes: "
                  << (plain[static_cast<std::size_t>(r)] == plain.front() ? "yes" : "no")
                  << "; with them, correlates " << withTakes << " with the strike before\n";
        EXPECT_TRUE(plain[static_cast<std::size_t>(r)] == plain.front()) << "strike " << r + 1;
        EXPECT_LT(withTakes, mostStrikeCorrelation) << "strike " << r + 1;
        // Every third strike plays take 1 again, sample for sample.
        EXPECT_EQ(strike == plain.front(), r % takesPerBar == 0) << "strike " << r + 1;
    }
    if (note == pictureNote)
    {
        writeForPictures("A4-strikes-less-the-first-one-take", lessTheFirst(plain));
        writeForPictures("A4-strikes-less-the-first-takes", lessTheFirst(differing));
    }
}

INSTANTIATE_TEST_SUITE_P(Takes, RepeatedStrikes, ::testing::Values(60, 69, 81));

// --- The default -------------------------------------------------------------------------------
TEST(Takes, OffByDefaultEveryStrikeIsTheBarsOneRecordingAsWithoutTheOption)
{
    LumenharpAudioProcessor processor;
    ASSERT_FALSE(processor.synth.playingOptions.isOn(playing::Option::takes));
    processor.prepareToPlay(sampleRate, blockSize);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(strike(processor.synth, 60), takeOne);
    EXPECT_FALSE(processor.synth.sharedTakes->isReady()) << "nothing decoded for an option nobody switched on";

    // The same render as from voices that know nothing of takes.
    const auto byDefault = renderRepeats(false, 60);
    LumenharpAudioProcessor plain;
    plain.synth.clearVoices();
    for (int v = 0; v < voiceconstants::numVoices; ++v)
        plain.synth.addVoice(new LumenharpVoice(plain.synth.sampleBank, plain.synth.voiceParameters));
    EXPECT_TRUE(renderRepeats(plain, 60) == byDefault);
}

// --- Switched on while playing -----------------------------------------------------------------
TEST(Takes, SwitchedOnWhilePlayingTheFirstTakeStandsInUntilTheTakesAreDecoded)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(sampleRate, blockSize); // with the option off: nothing decoded
    switchTakes(processor.synth.playingOptions, true);
    ASSERT_FALSE(processor.synth.sharedTakes->isReady());

    // A strike now plays take 1 and asks for the takes, without allocating on the audio thread.
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 64, 0.8f), 0);
    std::int64_t allocations = 0;
    {
        const host::ScopedAllocationCounting counting;
        processor.synth.renderNextBlock(buffer, midi, 0, blockSize);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0);
    processor.synth.noteOff(1, 64, 0.0f, true);

    // The decoding thread picks the request up by itself.
    if (! lumenharp::testing::waitUntil([&] { return processor.synth.sharedTakes->isReady(); }))
        lumenharp::testing::failStuckThread("decoding the takes");
    std::vector<int> next;
    for (int n = 0; n < 3; ++n)
        next.push_back(strike(processor.synth, 64));
    EXPECT_EQ(next, (std::vector<int> { 2, 3, 1 })) << "the bar's turn went on past the take that stood in";
}
} // namespace
