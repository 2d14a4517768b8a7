// The renderer's --scale and --kbm, run from a shell as a user runs them.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "tuning/TuningFiles.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace lumenharp::test
{
namespace
{
namespace files = lumenharp::testing::tuningfiles;

// Long enough for every note of the demo phrase to start; the scale is heard from the first.
const std::string shortTail = "0.25";

// Writes one input file and returns it. The two false flags and the null line ending make JUCE
// write UTF-8 with no byte order mark and leave the text's line ends as they are. A later test
// compares a saved state with the original text, so a converted line end would make it fail. A
// failed write is reported here but does not stop the calling test.
juce::File writeText(const juce::File& folder, const char* name, const char* text)
{
    const auto file = folder.getChildFile(name);
    EXPECT_TRUE(file.replaceWithText(text, false, false, nullptr));
    return file;
}

// A twelve-tone equal scale is the instrument's own tuning: the same WAV file, byte for byte.
TEST(RenderToolScale, TwelveToneEqualRendersTheSameFileAsNoScale)
{
    const auto folder = freshTestFolder();
    writeText(folder, "12-tet.scl", files::twelveToneEqual);

    // Both renders ask for float32, since rounding to 24-bit steps could make two slightly
    // different renders look equal. File names can be relative because the tool runs with the
    // test's folder as its working folder.
    const auto plain = runRenderTool(folder, { "-o", "plain.wav", "--tail", shortTail, "--format", "float32" });
    ASSERT_EQ(plain.exitCode, 0) << plain.standardError;
    const auto tuned = runRenderTool(folder, { "-o", "tuned.wav", "--tail", shortTail, "--format", "float32",
                                               "--scale", "12-tet.scl" });
    ASSERT_EQ(tuned.exitCode, 0) << tuned.standardError;
    EXPECT_TRUE(folder.getChildFile("plain.wav").hasIdenticalContentTo(folder.getChildFile("tuned.wav")));
}

// The state carries the files' texts: a later render from it, in a fresh process and with the
// files gone (another machine), sounds exactly as the first, and saves the same state again.
TEST(RenderToolScale, AStateSavedWithAScaleSoundsTheSameWithoutTheFiles)
{
    const auto folder = freshTestFolder();
    writeText(folder, "just.scl", files::justMajor);
    writeText(folder, "white.kbm", files::whiteKeysMapping);

    // The mapping needs the scale beside it: the tool refuses --kbm without --scale. The state is
    // saved in the same run as the sound, so both come from the same settings.
    const auto first = runRenderTool(folder, { "-o", "first.wav", "--tail", shortTail, "--scale", "just.scl", "--kbm",
                                               "white.kbm", "--save-state", "first.state" });
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    // These must be fatal checks. If a file stayed behind, the second render could read it and the
    // test would prove nothing about the state.
    ASSERT_TRUE(folder.getChildFile("just.scl").deleteFile());
    ASSERT_TRUE(folder.getChildFile("white.kbm").deleteFile());

    const auto second = runRenderTool(folder, { "-o", "second.wav", "--tail", shortTail, "--state", "first.state",
                                                "--save-state", "second.state" });
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    // The control render. If the tool ignored --scale and --state altogether, first.wav and
    // second.wav would still match; only a difference from this untuned render shows that the
    // scale was heard.
    const auto plain = runRenderTool(folder, { "-o", "plain.wav", "--tail", shortTail });
    ASSERT_EQ(plain.exitCode, 0) << plain.standardError;

    EXPECT_TRUE(folder.getChildFile("first.wav").hasIdenticalContentTo(folder.getChildFile("second.wav")));
    EXPECT_FALSE(folder.getChildFile("first.wav").hasIdenticalContentTo(folder.getChildFile("plain.wav")));
    EXPECT_TRUE(folder.getChildFile("first.state").hasIdenticalContentTo(folder.getChildFile("second.state")));

    // The state file holds what JUCE's processors save: XML behind a small binary header, so
    // getXmlFromBinary has to unwrap it. It returns null for data it does not recognise, hence the
    // fatal check before the pointer is used.
    juce::MemoryBlock block;
    ASSERT_TRUE(folder.getChildFile("first.state").loadFileAsData(block));
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    ASSERT_NE(xml, nullptr);
    const auto* options = xml->getChildByName("PlayingOptions");
    ASSERT_NE(options, nullptr);
    // The attributes hold the whole texts, line ends included, not file names or paths. That is
    // what lets the second render work once the files are deleted.
    EXPECT_EQ(options->getStringAttribute("scale"), files::justMajor);
    EXPECT_EQ(options->getStringAttribute("keyboardMapping"), files::whiteKeysMapping);
}

// --scale after --state: the command line has the last word, as --set has.
TEST(RenderToolScale, AScaleGivenOnTheCommandLineReplacesTheStatesScale)
{
    const auto folder = freshTestFolder();
    writeText(folder, "meantone.scl", files::quarterCommaMeantone);
    writeText(folder, "bp.scl", files::bohlenPierce);

    // This render only produces the state; a.wav is never compared. Bohlen-Pierce repeats at 3/1
    // instead of the octave, so a leftover of it in b.wav would differ plainly from meantone.
    const auto saving = runRenderTool(folder, { "-o", "a.wav", "--tail", "0", "--scale", "bp.scl", "--save-state",
                                                "bp.state" });
    ASSERT_EQ(saving.exitCode, 0) << saving.standardError;
    const auto replacing = runRenderTool(folder, { "-o", "b.wav", "--tail", "0", "--state", "bp.state", "--scale",
                                                   "meantone.scl" });
    ASSERT_EQ(replacing.exitCode, 0) << replacing.standardError;
    // The reference has the same scale but no state. Equality with b.wav means that nothing of the
    // saved Bohlen-Pierce scale survives, rather than only that the sound changed.
    const auto direct = runRenderTool(folder, { "-o", "c.wav", "--tail", "0", "--scale", "meantone.scl" });
    ASSERT_EQ(direct.exitCode, 0) << direct.standardError;
    EXPECT_TRUE(folder.getChildFile("b.wav").hasIdenticalContentTo(folder.getChildFile("c.wav")));
}

TEST(RenderToolScale, HelpListsBothFlags)
{
    const auto folder = freshTestFolder();
    const auto run = runRenderTool(folder, { "--help" });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.standardOutput.find("--scale FILE.scl"), std::string::npos) << run.standardOutput;
    EXPECT_NE(run.standardOutput.find("--kbm FILE.kbm"), std::string::npos) << run.standardOutput;
}

// A command the renderer refuses: one line naming the problem, its exit status, no output left.
struct RefusedScale
{
    const char* name;
    std::vector<std::string> arguments;
    // In the rows below, 2 goes with a command line that contradicts itself and 1 with a file that
    // is absent or cannot be used.
    int exitCode;
    const char* message; // the whole line after "lumenharp-render: ", with FOLDER for the test's folder
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// RefusedScale. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const RefusedScale& row, std::ostream* out) { *out << row.name; }

class RenderToolScaleRefuses : public ::testing::TestWithParam<RefusedScale>
{
};

// All four input files are written for every row, whichever of them the row names, so one list of
// expected folder contents fits all the rows.
TEST_P(RenderToolScaleRefuses, WithOneLineAndNoOutput)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeText(folder, "good.scl", files::quarterCommaMeantone);
    writeText(folder, "bad.scl", "Desc\n3\n100.0\nfifth\n2/1\n");
    writeText(folder, "bad.kbm", "12\n0\n127\n60\n69\n440.0\n12\n0\ny\n");
    // Well formed, but no use as a tuning. Its entries start at the middle key 60, so entry 0 is
    // key 60 and entry 9, the "x", is key 69, which is also the reference key. The 440.0 Hz
    // therefore belongs to a key with no scale degree.
    writeText(folder, "holey.kbm", "12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\nx\n");

    const auto run = runRenderTool(folder, row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode);
    const auto lines = linesOf(run.standardError);
    // Fatal, because lines.front() below is undefined for an empty list.
    ASSERT_EQ(lines.size(), 1u) << run.standardError;
    const auto expected = juce::String("lumenharp-render: ") + juce::String(row.message).replace("FOLDER", folder.getFullPathName());
    EXPECT_EQ(juce::String(lines.front()), expected);
    // Kept in sorted order to match namesIn, which also lists hidden files. An out.wav or a
    // temporary file left by the refused run would make the lists differ.
    const std::vector<std::string> inputs { "bad.kbm", "bad.scl", "good.scl", "holey.kbm" };
    EXPECT_EQ(namesIn(folder), inputs);
}

// The first row names bad.kbm, yet expects the complaint about the absent --scale and status 2:
// the command line is judged before the mapping's contents. The later mapping rows use good.scl so
// that the mapping is the only thing wrong. The last argument turns a row's name into part of the
// test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RenderToolScaleRefuses,
    ::testing::Values(
        RefusedScale { "mappingWithoutAScale", { "-o", "out.wav", "--kbm", "bad.kbm" }, 2,
                       "--kbm maps a scale onto the keys: give the scale with --scale too" },
        RefusedScale { "secondScale", { "-o", "out.wav", "--scale", "good.scl", "--scale", "good.scl" }, 2,
                       "--scale was given twice; give it once" },
        RefusedScale { "outputOverTheScale", { "-o", "good.scl", "--scale", "good.scl" }, 2,
                       "an output file would replace the --scale file being read" },
        RefusedScale { "missingScale", { "-o", "out.wav", "--scale", "none.scl" }, 1,
                       "--scale file 'FOLDER/none.scl' does not exist" },
        RefusedScale { "malformedScale", { "-o", "out.wav", "--scale", "bad.scl" }, 1,
                       "--scale file 'FOLDER/bad.scl' is not a usable Scala scale: line 4: 'fifth' is neither a value "
                       "in cents nor a ratio of whole numbers" },
        RefusedScale { "malformedMapping", { "-o", "out.wav", "--scale", "good.scl", "--kbm", "bad.kbm" }, 1,
                       "--kbm file 'FOLDER/bad.kbm' is not a usable Scala keyboard mapping: line 9: an entry should be "
                       "a scale degree from 0 to 65536 or x for a key that plays nothing, not 'y'" },
        RefusedScale { "unmappedReference", { "-o", "out.wav", "--scale", "good.scl", "--kbm", "holey.kbm" }, 1,
                       "--kbm file 'FOLDER/holey.kbm' does not fit the scale: the reference key 69 is unmapped, so no "
                       "key's frequency follows from it" }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace lumenharp::test
