#include "support/PitchMeasurement.h"
#include "support/ProcessorHarness.h"
#include "tuning/TuningFiles.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

using namespace lumenharp::testing;
namespace files = lumenharp::testing::tuningfiles;
namespace playing = lumenharp::playing;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double seconds = 0.7;

// The strongest partial near `expectedHz` of a note struck through the whole instrument, dry:
// the room's build-up beside a short tone would move the estimate by up to a cent.
double measuredHz(LumenharpAudioProcessor& processor, int note, double expectedHz)
{
    const auto audio = renderNote(processor, note, 0.8f, rate, blockSize, seconds);
    const auto skip = static_cast<int>(0.02 * rate); // past the mallet's contact noise
    std::vector<float> mid(audio.left.size());
    for (std::size_t n = 0; n < mid.size(); ++n)
        mid[n] = 0.5f * (audio.left[n] + audio.right[n]);
    return measureFundamentalHz(mid.data() + skip, static_cast<int>(mid.size()) - skip, rate, expectedHz);
}

void useScale(LumenharpAudioProcessor& processor, const char* scale, const char* mapping = nullptr)
{
    const auto reading = lumenharp::tuning::loadScale(processor.synth.sharedTuning, scale,
                                                      mapping != nullptr ? std::optional<std::string_view>(mapping)
                                                                         : std::nullopt);
    ASSERT_EQ(reading.problem, lumenharp::tuning::LoadedScaleReading::Problem::none) << reading.error;
}

void setReferencePitch(LumenharpAudioProcessor& processor, float hz)
{
    processor.synth.playingOptions.set(playing::Option::referencePitch, hz);
}
} // namespace

// An ensemble tuned to A = 442 Hz: the instrument's A4 measures 442.00 Hz.
TEST(ReferencePitch, A4At442MeasuresFourHundredFortyTwoHertz)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    setReferencePitch(processor, 442.0f);
    EXPECT_NEAR(measuredHz(processor, 69, 442.0), 442.0, 0.05);
}

class ReferencePitchRange : public ::testing::TestWithParam<float>
{
};

// The whole instrument follows A4, every bar and the notes between and beyond them.
TEST_P(ReferencePitchRange, EveryNoteFollowsA4)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    const auto a4 = static_cast<double>(GetParam());
    setReferencePitch(processor, GetParam());
    for (const auto note : { 53, 60, 61, 66, 69, 75, 81, 86 })
    {
        const auto expected = a4 * std::pow(2.0, (note - 69) / 12.0);
        EXPECT_NEAR(centsBetween(measuredHz(processor, note, expected), expected), 0.0, 0.05) << "note " << note;
    }
}

INSTANTIATE_TEST_SUITE_P(BaroqueToHigh, ReferencePitchRange, ::testing::Values(415.0f, 442.0f, 466.0f));

// The wheel bends from the reference pitch, and from a scale's key by the same interval.
TEST(ReferencePitch, ThePitchWheelBendsFromTheReference)
{
    LumenharpAudioProcessor processor;
    processor.prepareToPlay(rate, blockSize);
    setReferencePitch(processor, 442.0f);
    auto& synth = processor.synth;
    const auto* voice = dynamic_cast<const lumenharp::LumenharpVoice*>(synth.getVoice(0));
    ASSERT_NE(voice, nullptr);

    auto ratioFor = [&](double hz) {
        const auto* sample = voice->getCurrentSample();
        return (sample->sampleRate / rate) * (hz / sample->rootFrequency);
    };

    synth.noteOn(1, 69, 0.8f);
    synth.handlePitchWheel(1, 16383);
    EXPECT_NEAR(voice->getPitchRatio() / ratioFor(442.0 * std::pow(2.0, 2.0 / 12)), 1.0, 1e-12);
    synth.handlePitchWheel(1, 0);
    EXPECT_NEAR(voice->getPitchRatio() / ratioFor(442.0 * std::pow(2.0, -2.0 / 12)), 1.0, 1e-12);
    synth.allNotesOff(0, false);

    useScale(processor, files::quarterCommaMeantone);
    synth.noteOn(1, 64, 0.8f);
    synth.handlePitchWheel(1, 0);
    // Within the file's rounding of its cents to a thousandth (a ratio of 6e-7).
    EXPECT_NEAR(voice->getPitchRatio() / ratioFor(files::meantoneFrequency(64, 442.0) * std::pow(2.0, -2.0 / 12)), 1.0,
                1e-6);
}

// A twelve-tone equal scale is the instrument's own tuning: the render is the same, sample for
// sample, as one without a scale, across the bars, between them and past both ends.
TEST(ScalaTuning, TwelveToneEqualRendersExactlyAsWithoutAScale)
{
    LumenharpAudioProcessor plain;
    LumenharpAudioProcessor tuned;
    useScale(tuned, files::twelveToneEqual);
    for (const auto note : { 48, 55, 60, 61, 67, 69, 70, 81, 84, 93 })
    {
        const auto expected = renderNote(plain, note, 0.8f, rate, blockSize, 0.3);
        const auto actual = renderNote(tuned, note, 0.8f, rate, blockSize, 0.3);
        ASSERT_EQ(expected.left.size(), actual.left.size());
        EXPECT_EQ(std::memcmp(expected.left.data(), actual.left.data(), expected.left.size() * sizeof(float)), 0)
            << "note " << note;
        EXPECT_EQ(std::memcmp(expected.right.data(), actual.right.data(), expected.right.size() * sizeof(float)), 0)
            << "note " << note;
    }
}

// A scale file, its mapping, and what each key should sound by the scale's theory (no frequency
// means a key the mapping leaves unmapped).
struct ScaleCase
{
    const char* name;
    const char* scale;
    const char* mapping;
    std::function<std::optional<double>(int note)> frequency;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class ScalaTuningByEar : public ::testing::TestWithParam<ScaleCase>
{
};

// From C3 to A6, every key sounds within a tenth of a cent of the file's frequency, and a key the
// mapping leaves out sounds nothing.
TEST_P(ScalaTuningByEar, EveryNoteIsWithinATenthOfACentOfTheFilesFrequency)
{
    const auto& c = GetParam();
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    useScale(processor, c.scale, c.mapping);
    for (int note = 48; note <= 93; ++note)
    {
        const auto expected = c.frequency(note);
        if (! expected)
        {
            // A struck note would still ring a tenth of a second on; the last note's 2 ms cut is over.
            renderNote(processor, note, 0.8f, rate, blockSize, 0.1);
            EXPECT_FALSE(processor.synth.isSounding()) << "unmapped note " << note;
            continue;
        }
        EXPECT_NEAR(centsBetween(measuredHz(processor, note, *expected), *expected), 0.0, 0.1) << "note " << note;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScalaTuningByEar,
    ::testing::Values(ScaleCase { "quarterCommaMeantone", files::quarterCommaMeantone, nullptr,
                                  [](int note) { return std::optional<double>(files::meantoneFrequency(note)); } },
                      ScaleCase { "justMajorOnTheWhiteKeys", files::justMajor, files::whiteKeysMapping,
                                  [](int note) {
                                      return files::isWhiteKey(note) ? std::optional<double>(files::justMajorFrequency(note))
                                                                     : std::nullopt;
                                  } },
                      ScaleCase { "bohlenPierce", files::bohlenPierce, nullptr,
                                  [](int note) { return std::optional<double>(files::bohlenPierceFrequency(note)); } }),
    [](const auto& info) { return std::string(info.param.name); });

// A scale without a mapping is laid on A4 at the reference pitch, as the ensemble tunes; a
// mapping's own frequency stands as its file gives it.
TEST(ScalaTuning, AScaleWithoutAMappingFollowsTheReferencePitchAndAMappingKeepsItsOwn)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    setReferencePitch(processor, 442.0f);

    useScale(processor, files::quarterCommaMeantone);
    EXPECT_NEAR(measuredHz(processor, 69, 442.0), 442.0, 0.05);
    EXPECT_NEAR(centsBetween(measuredHz(processor, 64, files::meantoneFrequency(64, 442.0)),
                             files::meantoneFrequency(64, 442.0)),
                0.0, 0.1);

    useScale(processor, files::justMajor, files::whiteKeysMapping);
    EXPECT_NEAR(measuredHz(processor, 69, 432.0), 432.0, 0.05);
}
