// A C major scale from C2 to C7 rendered off line, as the renderer does, through both ranges: in
// the concert range every note is struck on its own bar, every bar made before the first block;
// in the 13-bar range the notes outside C4 to A5 are an end bar stretched.
// Both renders are written to the test output folder (concert-scale.wav, stretched-scale.wav),
// from which docs/sound/concert-scale.png is drawn.

#include "tests/support/ProcessorHarness.h"
#include "voice/ConcertBank.h"
#include "voice/LumenharpVoice.h"
#include "voice/SharedSampleBank.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <vector>

namespace
{
using namespace lumenharp;
using namespace lumenharp::testing;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double noteSeconds = 0.5; // a scale at 120 notes a minute, each let ring
constexpr double tailSeconds = 3.0;
constexpr float velocity = 100.0f / 127.0f;
constexpr float concertRange = 1.0f;
constexpr float thirteenBars = 0.0f;
constexpr std::array<int, 7> majorSteps { 0, 2, 4, 5, 7, 9, 11 };

std::vector<int> scaleNotes()
{
    std::vector<int> notes;
    for (int note = lowestConcertNote; note <= highestConcertNote; ++note)
        for (const int step : majorSteps)
            if ((note - lowestConcertNote) % 12 == step)
                notes.push_back(note);
    return notes;
}

struct ScaleRender
{
    juce::AudioBuffer<float> audio;
    std::vector<int> barsStruck; // the bar's note for each note of the scale, as the voices chose
};

ScaleRender playScale(float range)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    setPlainValue(processor, "delayTime", 0.0f);
    processor.synth.playingOptions.set(playing::Option::range, range);
    processor.setNonRealtime(true);
    processor.prepareToPlay(rate, blockSize);
    if (range == concertRange)
        EXPECT_TRUE(processor.synth.concertBank->isComplete()) << "an offline render waits for every bar";

    const auto notes = scaleNotes();
    const auto noteSamples = static_cast<int>(noteSeconds * rate);
    const auto total = static_cast<int>(notes.size()) * noteSamples + static_cast<int>(tailSeconds * rate);
    ScaleRender render;
    render.audio.setSize(2, total);
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    for (int done = 0; done < total; done += blockSize)
    {
        const auto n = std::min(blockSize, total - done);
        block.setSize(2, n, false, false, true);
        midi.clear();
        std::size_t struckHere = notes.size();
        for (std::size_t i = 0; i < notes.size(); ++i)
        {
            const auto at = static_cast<int>(i) * noteSamples;
            if (at >= done && at < done + n)
            {
                midi.addEvent(juce::MidiMessage::noteOn(1, notes[i], velocity), at - done);
                struckHere = i;
            }
        }
        processor.processBlock(block, midi);
        if (struckHere < notes.size())
            for (int v = 0; v < processor.synth.getNumVoices(); ++v)
                if (auto* voice = static_cast<LumenharpVoice*>(processor.synth.getVoice(v));
                    voice->getCurrentlyPlayingNote() == notes[struckHere])
                    render.barsStruck.push_back(voice->getCurrentSample()->rootNote);
        for (int channel = 0; channel < 2; ++channel)
            render.audio.copyFrom(channel, done, block, channel, 0, n);
    }
    return render;
}

void writeWav(const juce::AudioBuffer<float>& audio, const char* name)
{
    const auto folder = juce::File(std::getenv("LUMENHARP_TEST_OUTPUT_DIR") != nullptr ? std::getenv("LUMENHARP_TEST_OUTPUT_DIR")
                                                                                        : LUMENHARP_TEST_OUTPUT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile(name);
    file.deleteFile();
    auto stream = file.createOutputStream();
    ASSERT_NE(stream, nullptr);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0));
    ASSERT_NE(writer, nullptr);
    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}
} // namespace

TEST(ConcertScale, StrikesEveryNoteOnItsOwnBarWhereTheThirteenBarsStretchTheirEnds)
{
    const auto notes = scaleNotes();
    ASSERT_EQ(notes.size(), 36u); // C2 to C7: five octaves of seven notes, and the top C

    const auto concert = playScale(concertRange);
    const auto stretched = playScale(thirteenBars);
    const auto recorded = acquireSharedSampleBank();
    ASSERT_EQ(concert.barsStruck.size(), notes.size());
    ASSERT_EQ(stretched.barsStruck.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ(concert.barsStruck[i], notes[i]);
        EXPECT_EQ(stretched.barsStruck[i], recorded->sampleForNote(notes[i]).rootNote) << "note " << notes[i];
    }
    writeWav(concert.audio, "concert-scale.wav");
    writeWav(stretched.audio, "stretched-scale.wav");
}
