/*
 * Checks the bank of embedded bar recordings: its contents, the decoding of its samples, and the
 * choice of a recording for a note. Tests that only read share one decoded bank, while those that
 * call loadSample build their own, since loading appends to it. Decoded values are compared with
 * the raw bytes of the embedded file or with a WAV written in memory.
 */
#include "voice/SampleBank.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <stdexcept>

using lumenharp::SampleBank;

namespace
{
// One decoded bank shared by the tests: decoding is the slow part and the bank is read-only.
const SampleBank& bank()
{
    static const SampleBank decoded;
    return decoded;
}

// A signed 24-bit little-endian sample of a WAV file's data chunk.
int read24(const char* bytes)
{
    // Read as unsigned, because a negative char would spread its sign over the higher bytes when
    // they are combined.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    auto value = b[0] | (b[1] << 8) | (b[2] << 16);
    // 0xFFFFFF is 16777215, and taking away 16777216 gives -1.
    return (value & 0x800000) != 0 ? value - 0x1000000 : value; // sign bit of 24-bit audio
}

juce::MemoryBlock monoWav(const std::vector<float>& samples)
{
    juce::MemoryBlock block;
    {
        // The inner scope destroys the writer before the block is returned; only then are the
        // header and size of the WAV data final.
        auto stream = std::make_unique<juce::MemoryOutputStream>(block, false);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 44100.0, 1, 24, {}, 0));
        stream.release(); // the writer owns it now
        const float* channels[] = { samples.data() };
        writer->writeFromFloatArrays(channels, 1, static_cast<int>(samples.size()));
    }
    return block;
}
} // namespace

TEST(SampleBank, HoldsTheThirteenBarsInNoteOrder)
{
    struct Expected
    {
        const char* name;
        int rootNote;
        double rootFrequency;
        int frames;
    };
    // The order counts as well as the values: rows are compared by index, and the next test takes
    // A4 from index 5.
    const Expected expected[] = {
        { "C4", 60, 257.1, 131783 },  { "D4", 62, 290.7, 121189 }, { "E4", 64, 327.0, 98165 },
        { "F#4", 66, 363.4, 83924 }, { "G4", 67, 388.9, 86590 }, { "A4", 69, 433.4, 70045 },
        { "B4", 71, 487.2, 66486 },  { "C5", 72, 518.1, 63645 }, { "D5", 74, 580.1, 61254 },
        { "E5", 76, 651.4, 61089 },  { "F#5", 78, 734.8, 57979 }, { "G5", 79, 780.6, 55609 },
        { "A5", 81, 868.1, 48761 },
    };

    // Stops the test on a wrong count, so the loop can't index past the end of the bank.
    ASSERT_EQ(bank().samples.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const auto& sample = bank().samples[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(sample.name, expected[i].name);
        EXPECT_EQ(sample.rootNote, expected[i].rootNote);
        EXPECT_DOUBLE_EQ(sample.rootFrequency, expected[i].rootFrequency);
        EXPECT_EQ(sample.sampleRate, 44100.0);
        EXPECT_EQ(sample.buffer.getNumChannels(), 2);
        EXPECT_EQ(sample.buffer.getNumSamples(), expected[i].frames);
    }
}

TEST(SampleBank, DecodesLeftAndRightFrom24BitFrames)
{
    const auto& a4 = bank().samples[5];
    ASSERT_EQ(a4.name, "A4");
    const char* frames = BinaryData::A4_wav + 44; // the data chunk follows the 44-byte header
    constexpr auto fullScale = 8388608.0f;        // 2^23: a 24-bit value of 4194304 is 0.5

    // Left and right alternate in frames of 6 bytes, 3 for each side: frame 100 has its left
    // sample at byte 600 and its right at 603.
    for (int frame : { 0, 1, 100, 1000, 20000, 43007 })
    {
        EXPECT_FLOAT_EQ(a4.buffer.getSample(0, frame), read24(frames + 6 * frame) / fullScale);
        EXPECT_FLOAT_EQ(a4.buffer.getSample(1, frame), read24(frames + 6 * frame + 3) / fullScale);
    }
}

TEST(SampleBank, MonoFilePlaysOnBothChannels)
{
    std::vector<float> ramp(300);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 600.0f; // a rising ramp up to half scale

    SampleBank loaded;
    const auto before = loaded.samples.size();
    const auto wav = monoWav(ramp);
    loaded.loadSample("mono", wav.getData(), static_cast<int>(wav.getSize()), 90, 1000.0);

    ASSERT_EQ(loaded.samples.size(), before + 1);
    const auto& mono = loaded.samples.back();
    EXPECT_EQ(mono.buffer.getNumChannels(), 2);
    ASSERT_EQ(mono.buffer.getNumSamples(), 300);
    EXPECT_EQ(mono.rootNote, 90);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(mono.buffer.getSample(0, i), mono.buffer.getSample(1, i));
    // 299 / 600 is about 0.4983. One step of 24-bit audio is about 0.00000012, so the tolerance
    // leaves room for rounding but not for a wrong scale.
    EXPECT_NEAR(mono.buffer.getSample(0, 299), 299.0f / 600.0f, 1.0e-6f);
}

TEST(SampleBank, UndecodableBytesThrowAndAddNothing)
{
    SampleBank loaded;
    const auto before = loaded.samples.size();
    const char garbage[] = "this is not an audio file at all, just some bytes";

    // Covers bytes with no known format as well as no bytes at all; both must throw the same
    // error.
    for (const auto size : { static_cast<int>(sizeof(garbage)), 0 })
    {
        try
        {
            loaded.loadSample("junk", garbage, size, 60, 261.0);
            // Reached only if loadSample returned normally.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Unable to decode embedded Lumenharp sample");
        }
    }
    // Checked after both attempts: a failed load must not leave a half-filled entry behind.
    EXPECT_EQ(loaded.samples.size(), before);
}

TEST(SampleBank, NoteUsesTheNearestBarAndTiesGoDown)
{
    // Note 61 lies one step from both C4 (60) and D4 (62) and takes the lower. Notes beyond the
    // bars use the end ones: 0 gives C4 and 127 gives A5.
    const std::pair<int, const char*> cases[] = {
        { 60, "C4" },  { 61, "C4" }, { 63, "D4" }, { 65, "E4" }, { 66, "F#4" }, { 68, "G4" },  { 70, "A4" },
        { 73, "C5" },  { 75, "D5" }, { 77, "E5" }, { 80, "G5" }, { 81, "A5" },  { 120, "A5" }, { 10, "C4" },
        { 0, "C4" },   { 127, "A5" }, { 71, "B4" }, { 72, "C5" },
    };
    for (const auto& [note, name] : cases)
        EXPECT_EQ(bank().sampleForNote(note).name, name) << "note " << note;
}
