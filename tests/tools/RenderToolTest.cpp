// The renderer run from a shell, as a user runs it, on inputs it should accept.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "parameters/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumenharp::test
{
namespace
{
// The tail most tests ask for: long enough to hear the last note start to fade, short enough
// to keep the suite quick.
constexpr double shortTailSeconds = 0.25;
// The same tail as shortTailSeconds, in the form the command line takes. Change both together: the
// tool renders this one, while the expected file length is worked out from the other.
const std::string shortTail = "0.25";

// The parameter tree stores single-precision values, so a saved 0.4 reads back as 0.40000000596.
constexpr double floatTolerance = 1.0e-6;

// Rounds to the nearest frame instead of cutting off, so a product that lands just under a whole
// number does not lose a frame. For example, 0.25 s at 44100 Hz gives 11025.
juce::int64 framesFor(double seconds, double sampleRate)
{
    return static_cast<juce::int64>(std::llround(seconds * sampleRate));
}

TEST(RenderTool, DemoRenderIsAStereo24BitFileOfThePhrasePlusTheDefaultTail)
{
    const auto folder = freshTestFolder();
    const auto run = runRenderTool(folder, { "-o", "demo.wav" });

    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, ""); // no terminal, no progress bar
    const auto output = folder.getChildFile("demo.wav");
    // Standard output is a single line that begins with the full path of the file written. Calling
    // rfind with position 0 can only match at the very start, so a result of 0 means "starts
    // with".
    ASSERT_EQ(linesOf(run.standardOutput).size(), 1u);
    EXPECT_EQ(run.standardOutput.rfind(output.getFullPathName().toStdString(), 0), 0u) << run.standardOutput;
    // Nothing else may remain in the folder, hidden files included, so a leftover temporary file
    // fails here.
    EXPECT_EQ(namesIn(folder), std::vector<std::string> { "demo.wav" });

    // The defaults: 48 kHz, 24-bit integer samples, a 3 s tail after the demo's last note-off at 8 s.
    constexpr double defaultRate = 48000.0;
    // With the default tail this gives 8 + 3 = 11 s, which at 48000 Hz is 528000 frames.
    constexpr double demoSeconds = 8.0;
    constexpr double defaultTailSeconds = 3.0;

    const auto wav = readWav(output);
    // Fatal, because the lines below look inside the result, which is empty if the file could not
    // be read.
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, defaultRate);
    EXPECT_EQ(wav->bitsPerSample, 24);
    EXPECT_FALSE(wav->floatingPoint);
    EXPECT_EQ(wav->samples.getNumSamples(), framesFor(demoSeconds + defaultTailSeconds, defaultRate));

    // Clearly audible, and clear of the output stage's ceiling.
    constexpr float audiblePeak = 0.1f;
    constexpr float ceiling = 0.94f;
    EXPECT_GT(peakOf(wav->samples), audiblePeak);
    EXPECT_LE(peakOf(wav->samples), ceiling);
}

// One combination of rate, block size and sample format. The last two fields must agree with the
// format text: "int24" goes with 24 and false, "float32" with 32 and true.
struct TimingCase
{
    const char* name;
    int sampleRate;
    int blockSize;
    const char* format;
    int expectedBits;
    bool expectedFloat;
};

void PrintTo(const TimingCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class RenderToolTiming : public testing::TestWithParam<TimingCase>
{
};

TEST_P(RenderToolTiming, FollowsTheTempoMapToTheSample)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // The numbers travel as text, as they would from a shell. The block size must leave no trace
    // in the result: the expected length and onset below are worked out from the rate alone.
    const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--rate", std::to_string(row.sampleRate),
                                             "--block", std::to_string(row.blockSize), "--format", row.format,
                                             "--tail", shortTail });
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const auto wav = readWav(folder.getChildFile("out.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, static_cast<double>(row.sampleRate));
    EXPECT_EQ(wav->bitsPerSample, row.expectedBits);
    EXPECT_EQ(wav->floatingPoint, row.expectedFloat);

    // Up to the last event, then the tail. In every case that is not a whole number of blocks,
    // so the render ends with a short block.
    EXPECT_EQ(wav->samples.getNumSamples(), framesFor(tempoChangeLastEventSeconds, row.sampleRate)
                                                + framesFor(shortTailSeconds, row.sampleRate));

    // Silence until the note, which sounds within a few frames of its place in the tempo map
    // (a block's worth early or late would be hundreds of frames). The threshold is about
    // -80 dB, above the 24-bit format's rounding and below the mallet's first sample.
    constexpr float soundingThreshold = 1.0e-4f;
    // At 48000 Hz, 8 frames are about 0.17 ms. The smallest block in the cases is 333 frames, so a
    // note moved to a block boundary would normally fall well outside this window.
    constexpr int allowedOnsetFrames = 8;
    // The lower bound is strict: sound even one frame before the note's place fails. The upper
    // bound leaves a little room for the first samples to rise over the threshold.
    const auto expectedOnset = static_cast<int>(framesFor(tempoChangeNoteOnSeconds, row.sampleRate));
    const auto onset = firstFrameAbove(wav->samples, soundingThreshold);
    EXPECT_GE(onset, expectedOnset);
    EXPECT_LE(onset, expectedOnset + allowedOnsetFrames);
}

// The rates, block sizes and formats vary together, not in all combinations. The blocks last about
// 10.7 ms, 7.6 ms and 42.7 ms, so an event timed only to the nearest block would show up
// differently in each row.
INSTANTIATE_TEST_SUITE_P(RatesBlocksAndFormats, RenderToolTiming,
                         testing::Values(TimingCase { "Int48k", 48000, 512, "int24", 24, false },
                                         TimingCase { "Float44k1OddBlock", 44100, 333, "float32", 32, true },
                                         TimingCase { "Int96kLargeBlock", 96000, 4096, "int24", 24, false }),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A value as typed after --set and what should become of it. savedValue is the number after
// limiting and snapping, in the parameter's own units, so milliseconds for delayTime.
struct SettingCase
{
    const char* name;
    const char* identifier;
    const char* typedValue;
    double savedValue;
    const char* usedText; // the value the warning reports, or nullptr when none is expected
};

void PrintTo(const SettingCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class RenderToolSettings : public testing::TestWithParam<SettingCase>
{
};

// The saved state shows the value the instrument actually used.
TEST_P(RenderToolSettings, LimitsAndSnapsValuesAsAHostWould)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // The state is saved by the same run that applies --set, so it is read here as a record of the
    // value in use. No sound is compared, which is why a tail of 0 will do.
    const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--tail", "0",
                                             "--set", std::string(row.identifier) + "=" + row.typedValue,
                                             "--save-state", "out.state" });
    ASSERT_EQ(run.exitCode, 0) << run.standardError;

    const auto saved = savedParameterValue(folder.getChildFile("out.state"), row.identifier);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(*saved, row.savedValue, floatTolerance);

    const auto lines = linesOf(run.standardError);
    // A row with no expected warning ends here, after checking that nothing was printed. The
    // checks below would read the first line of an empty list.
    if (row.usedText == nullptr)
    {
        EXPECT_TRUE(lines.empty()) << run.standardError;
        return;
    }

    ASSERT_EQ(lines.size(), 1u) << run.standardError;
    const juce::String warning(lines.front());
    EXPECT_TRUE(warning.startsWith("lumenharp-render: warning: ")) << warning;
    // The warning repeats the setting as it was typed and ends with the value used instead:
    // "delayTime=9999" must appear, and the line must end in "using 750 ms".
    EXPECT_TRUE(warning.contains(juce::String(row.identifier) + "=" + row.typedValue)) << warning;
    EXPECT_TRUE(warning.endsWith(juce::String("using ") + row.usedText)) << warning;
}

// Limiting is reported and snapping is not: 9999 becomes 750 with a warning, while 250.4 is inside
// the range and becomes 250 in silence.
INSTANTIATE_TEST_SUITE_P(
    OutOfRangeAndOffStep, RenderToolSettings,
    testing::Values(SettingCase { "AboveMaximum", parameters::damping, "1.5", 1.0, "1" },
                    SettingCase { "FarAboveMaximumInMilliseconds", parameters::delayTime, "9999", 750.0, "750 ms" },
                    SettingCase { "BelowMinimum", parameters::reverbMix, "-0.5", 0.0, "0" },
                    SettingCase { "InsideRangeSnapsToTheStepSilently", parameters::delayTime, "250.4", 250.0,
                                  nullptr }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RenderTool, RestoredStateSoundsAndSavesTheSameAsTheSettingsItCameFrom)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // 0.4 is chosen although single precision cannot hold it exactly: the saved value is off by
    // about 0.000000006, well within the tolerance.
    const auto first = runRenderTool(folder, { "tempo.mid", "-o", "first.wav", "--tail", shortTail, "--set",
                                               "damping=0.4", "--set", "delayTime=250", "--save-state",
                                               "first.state" });
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    // No --set here, so the damping and delay can only come from the state.
    const auto second = runRenderTool(folder, { "tempo.mid", "-o", "second.wav", "--tail", shortTail, "--state",
                                                "first.state", "--save-state", "second.state" });
    ASSERT_EQ(second.exitCode, 0) << second.standardError;

    const auto firstState = folder.getChildFile("first.state");
    // A value absent from the state becomes -1, far from the expected numbers, so it shows up as
    // an ordinary failed comparison and not as an error on an empty result.
    EXPECT_NEAR(savedParameterValue(firstState, parameters::damping).value_or(-1.0), 0.4, floatTolerance);
    EXPECT_NEAR(savedParameterValue(firstState, parameters::delayTime).value_or(-1.0), 250.0, floatTolerance);
    // Comparing whole files also covers what this test does not name: anything saved in the state
    // that changed on a save and reload would show here.
    EXPECT_TRUE(firstState.hasIdenticalContentTo(folder.getChildFile("second.state")));
    EXPECT_TRUE(folder.getChildFile("first.wav").hasIdenticalContentTo(folder.getChildFile("second.wav")));
}

TEST(RenderTool, SetValuesApplyOnTopOfARestoredState)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    const auto saving = runRenderTool(folder, { "tempo.mid", "-o", "first.wav", "--tail", "0", "--set", "damping=0.4",
                                                "--set", "delayTime=250", "--save-state", "first.state" });
    ASSERT_EQ(saving.exitCode, 0) << saving.standardError;
    // --set deliberately stands before --state. If options were applied in the order typed, the
    // state's 0.4 would overwrite the 0.6, so this checks that the state is loaded first wherever
    // it stands.
    const auto restoring = runRenderTool(folder, { "tempo.mid", "-o", "second.wav", "--tail", "0", "--set",
                                                   "damping=0.6", "--state", "first.state", "--save-state",
                                                   "second.state" });
    ASSERT_EQ(restoring.exitCode, 0) << restoring.standardError;

    const auto secondState = folder.getChildFile("second.state");
    EXPECT_NEAR(savedParameterValue(secondState, parameters::damping).value_or(-1.0), 0.6, floatTolerance);
    // The delay was not set in this run, so 250 shows that the state really was loaded and that
    // --set replaced one value, not the whole state.
    EXPECT_NEAR(savedParameterValue(secondState, parameters::delayTime).value_or(-1.0), 250.0, floatTolerance);
}

TEST(RenderTool, PresetByNameOrNumberSetsAllNineValuesAndTheIndex)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // "Ghostly Bells" is the second preset: damping 0.08, delay 318 ms, spread 1.55.
    for (const char* choice : { "Ghostly Bells", "ghostly bells", "2" })
    {
        // Adds the spelling being tried to any failure message. All three turns share the folder
        // and the output names, so the second and third also need the tool to replace files that
        // already exist.
        SCOPED_TRACE(choice);
        const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--tail", "0", "--preset", choice,
                                                 "--set", "stereoSpread=0.5", "--save-state", "out.state" });
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const auto state = folder.getChildFile("out.state");
        EXPECT_NEAR(savedParameterValue(state, parameters::damping).value_or(-1.0), 0.08, floatTolerance);
        EXPECT_NEAR(savedParameterValue(state, parameters::delayTime).value_or(-1.0), 318.0, floatTolerance);
        // The preset alone would give 1.55, so 0.5 can only come from --set.
        EXPECT_NEAR(savedParameterValue(state, parameters::stereoSpread).value_or(-1.0), 0.5, floatTolerance)
            << "--set has the last word";
        juce::MemoryBlock block;
        ASSERT_TRUE(state.loadFileAsData(block));
        const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
        ASSERT_NE(xml, nullptr);
        // The command line counts presets from 1 and the state from 0, so "2" is saved as 1. The
        // index stays although --set has moved one value away from the preset. The default of -1
        // keeps an absent attribute from passing as a preset.
        EXPECT_EQ(xml->getIntAttribute("factoryPreset", -1), 1);
    }
}

TEST(RenderTool, HelpNamesEveryParameterAndExitsCleanly)
{
    const auto folder = freshTestFolder();
    const auto run = runRenderTool(folder, { "--help" });

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
    const juce::String usage(run.standardOutput);
    EXPECT_TRUE(usage.startsWith("Usage: lumenharp-render ")) << usage;
    // Walks the instrument's own parameter table, so a parameter added there must also appear in
    // the help text or this fails.
    for (const auto& info : parameters::table)
        EXPECT_TRUE(usage.contains(info.identifier)) << info.identifier;
    EXPECT_TRUE(namesIn(folder).empty());
}

// Alone or on a half-written command line, --version answers and renders nothing.
class RenderToolVersion : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(RenderToolVersion, PrintsTheInstrumentsNameAndVersionAndRendersNothing)
{
    const auto folder = freshTestFolder();
    const auto run = runRenderTool(folder, GetParam());

    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    // An exact match, with one line end and nothing after it, so a script can read the version
    // without trimming other text.
    EXPECT_EQ(run.standardOutput, std::string("Lumenharp ") + LUMENHARP_VERSION_STRING + "\n");
    EXPECT_TRUE(namesIn(folder).empty());
}

// The second row names an output file that must not be created. In the third, --version stands
// where --rate expects its number, and must still be answered instead of being taken as a faulty
// rate.
INSTANTIATE_TEST_SUITE_P(CommandLines, RenderToolVersion,
                         testing::Values(std::vector<std::string> { "--version" },
                                         std::vector<std::string> { "-o", "out.wav", "--version" },
                                         std::vector<std::string> { "--rate", "--version" }));
} // namespace
} // namespace lumenharp::test
