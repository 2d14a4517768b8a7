// The renderer run from a shell on inputs it must refuse: every refusal is a non-zero exit, one
// line on stderr starting "lumenharp-render: ", and no output file, while a file already at the
// output path is left exactly as it was.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace lumenharp::test
{
namespace
{
constexpr int failure = 1; // the command line was fine, the work was not
constexpr int usage = 2;   // the command line is wrong

// One row of the tables below: the arguments to run with and the refusal to expect. The name
// serves both as the test's name suffix and as its printed value.
struct BadInputCase
{
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* mentioned; // what the message must name, so the right problem was reported
};

// GoogleTest finds this by its name and the argument's type, and prints the row's name instead of
// the struct's raw bytes.
void PrintTo(const BadInputCase& row, std::ostream* stream)
{
    *stream << row.name;
}

void writeBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
}

juce::MemoryBlock savedBlockHolding(const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary(root, block);
    return block;
}

// The damaged and foreign files the cases refer to, beside a MIDI file that is fine.
void writeInputFiles(const juce::File& folder)
{
    const auto tune = folder.getChildFile("tune.mid");
    writeTempoChangeMidiFile(tune);

    juce::MemoryBlock midiBytes;
    ASSERT_TRUE(tune.loadFileAsData(midiBytes));
    constexpr size_t cutBytes = 10; // into the last track's events
    // The track chunk's length field is left alone, so it now promises ten bytes more than the
    // file still holds.
    midiBytes.setSize(midiBytes.getSize() - cutBytes);
    writeBytes(folder.getChildFile("truncated.mid"), midiBytes);

    constexpr int independentPatternsFileType = 2;
    // Only the type in the header differs from tune.mid, so the type is the one thing there is to
    // refuse.
    writeTempoChangeMidiFile(folder.getChildFile("patterns.mid"), independentPatternsFileType);

    ASSERT_TRUE(folder.getChildFile("garbage.mid").replaceWithText("this is not a MIDI file"));
    ASSERT_TRUE(folder.getChildFile("text.state").replaceWithText("damping=0.4"));

    juce::XmlElement state("LumenharpState");
    auto* damping = state.createNewChildElement("PARAM");
    damping->setAttribute("id", "damping");
    damping->setAttribute("value", 0.4);
    auto truncatedState = savedBlockHolding(state);
    constexpr size_t cutStateBytes = 20; // the end of the XML text
    // The marker and the length at the front survive, but that length now reaches past the end of
    // the data, and the root element has lost its closing tag.
    truncatedState.setSize(truncatedState.getSize() - cutStateBytes);
    writeBytes(folder.getChildFile("truncated.state"), truncatedState);

    // The header and the length are right; the element inside is never closed.
    const juce::String unclosed = "<LumenharpState><PARAM id=\"damping\" value=";
    juce::MemoryOutputStream broken;
    constexpr size_t magicBytes = 4;
    // An XmlElement writes itself out closed, so this block is put together by hand. The length,
    // 42 here, counts the text without the zero byte that writeString adds after it.
    broken.write("VC2!", magicBytes);
    broken.writeInt(unclosed.getNumBytesAsUTF8());
    broken.writeString(unclosed);
    writeBytes(folder.getChildFile("broken-xml.state"), broken.getMemoryBlock());

    // A well-formed block whose root tag is another one, so that only the tag can give it away.
    writeBytes(folder.getChildFile("other.state"), savedBlockHolding(juce::XmlElement("SomeOtherInstrument")));

    ASSERT_TRUE(folder.getChildFile("a-folder").createDirectory().wasOk());
}

// Adds nothing to the base class; it ties the test body to the two tables, one of command lines
// and one of files.
class RenderToolRefuses : public testing::TestWithParam<BadInputCase>
{
};

// Each row runs twice in the same folder. The folder's names are listed after the inputs are
// written and before the first run, so what either run leaves behind shows up as a difference.
TEST_P(RenderToolRefuses, WithOneLineAndNoOutput)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeInputFiles(folder);
    const auto inputs = namesIn(folder);
    const auto earlierOutput = folder.getChildFile("out.wav");
    const juce::String earlierContent = "an earlier render";

    // Once with nothing at out.wav, once with an earlier file there.
    for (const auto outputExisted : { false, true })
    {
        SCOPED_TRACE(outputExisted ? "with an earlier out.wav" : "with no earlier out.wav");
        if (outputExisted)
        {
            // Written only on the second pass, after the first has checked that the refusal left
            // no out.wav.
            ASSERT_TRUE(earlierOutput.replaceWithText(earlierContent));
        }

        const auto run = runRenderTool(folder, row.arguments);

        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.standardOutput, "");
        const auto lines = linesOf(run.standardError);
        // Fatal, unlike the checks around it, because the next line takes the first element, which
        // an empty list does not have.
        ASSERT_EQ(lines.size(), 1u) << run.standardError;
        const juce::String message(lines.front());
        EXPECT_TRUE(message.startsWith("lumenharp-render: ")) << message;
        EXPECT_TRUE(message.contains(row.mentioned)) << message;

        auto expectedNames = inputs;
        if (outputExisted)
        {
            expectedNames.push_back("out.wav");
            // The comparison below depends on order, so the added name has to be sorted into
            // place.
            std::sort(expectedNames.begin(), expectedNames.end());
            EXPECT_EQ(earlierOutput.loadFileAsString(), earlierContent);
        }
        EXPECT_EQ(namesIn(folder), expectedNames); // no output, state or temporary file left
        // A run given a-folder as its output could leave a file inside it.
        EXPECT_TRUE(namesIn(folder.getChildFile("a-folder")).empty());
    }
}

// The input files named here all exist, so the arguments alone are at fault and every row expects
// 2. In TwoMidiFiles the second file is unreadable as MIDI, yet the code must still be 2, not 1.
// The lambda turns the row's name into the test's, so names must be unique within a table and free
// of spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RenderToolRefuses,
    testing::Values(
        BadInputCase { "NoOutput", { "tune.mid" }, usage, "-o" },
        BadInputCase { "UnknownOption", { "tune.mid", "-o", "out.wav", "--loudness", "3" }, usage, "--loudness" },
        BadInputCase { "OptionWithoutItsValue", { "tune.mid", "-o", "out.wav", "--rate" }, usage, "--rate" },
        BadInputCase { "RateNotANumber", { "tune.mid", "-o", "out.wav", "--rate", "abc" }, usage, "abc" },
        BadInputCase { "RateZero", { "tune.mid", "-o", "out.wav", "--rate", "0" }, usage, "--rate" },
        BadInputCase { "BlockZero", { "tune.mid", "-o", "out.wav", "--block", "0" }, usage, "--block" },
        BadInputCase { "BlockNotWhole", { "tune.mid", "-o", "out.wav", "--block", "12.5" }, usage, "--block" },
        BadInputCase { "NegativeTail", { "tune.mid", "-o", "out.wav", "--tail", "-1" }, usage, "--tail" },
        BadInputCase { "UnknownFormat", { "tune.mid", "-o", "out.wav", "--format", "mp3" }, usage, "mp3" },
        BadInputCase { "SetValueNotANumber", { "tune.mid", "-o", "out.wav", "--set", "damping=abc" }, usage, "abc" },
        BadInputCase { "SetUnknownParameter", { "tune.mid", "-o", "out.wav", "--set", "volume=1" }, usage, "volume" },
        BadInputCase { "SetWithoutValue", { "tune.mid", "-o", "out.wav", "--set", "damping" }, usage, "ID=VALUE" },
        BadInputCase { "UnknownPreset", { "tune.mid", "-o", "out.wav", "--preset", "Kazoo" }, usage, "Kazoo" },
        BadInputCase { "PresetNumberOutOfRange", { "tune.mid", "-o", "out.wav", "--preset", "8" }, usage, "preset" },
        // 2^32 + 1, which a 32-bit reading would wrap round to preset 1.
        BadInputCase { "PresetNumberThatWraps", { "tune.mid", "-o", "out.wav", "--preset", "4294967297" }, usage,
                       "4294967297" },
        BadInputCase { "TwoMidiFiles", { "tune.mid", "garbage.mid", "-o", "out.wav" }, usage, "garbage.mid" },
        BadInputCase { "WavOverTheMidiFile", { "tune.mid", "-o", "tune.mid" }, usage, "MIDI file" },
        BadInputCase { "StateSavedOverTheWav", { "tune.mid", "-o", "out.wav", "--save-state", "out.wav" }, usage,
                       "--save-state" }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// These command lines are well formed and the refusal comes from what is on disk, so each row
// expects 1. The names nothing.mid, nothing.state and missing-folder are ones that writeInputFiles
// never creates. The message must name the file or folder at fault, except for the type 2 file,
// where it must state the type.
INSTANTIATE_TEST_SUITE_P(
    Files, RenderToolRefuses,
    testing::Values(
        BadInputCase { "MissingMidiFile", { "nothing.mid", "-o", "out.wav" }, failure, "nothing.mid" },
        BadInputCase { "MidiFileIsAFolder", { "a-folder", "-o", "out.wav" }, failure, "a-folder" },
        BadInputCase { "MidiFileIsText", { "garbage.mid", "-o", "out.wav" }, failure, "garbage.mid" },
        BadInputCase { "MidiFileCutShort", { "truncated.mid", "-o", "out.wav" }, failure, "truncated.mid" },
        BadInputCase { "MidiFileOfType2", { "patterns.mid", "-o", "out.wav" }, failure, "type 2" },
        BadInputCase { "OutputFolderMissing", { "tune.mid", "-o", "missing-folder/out.wav" }, failure,
                       "missing-folder" },
        BadInputCase { "OutputIsAFolder", { "tune.mid", "-o", "a-folder" }, failure, "a-folder" },
        BadInputCase { "MissingStateFile", { "tune.mid", "-o", "out.wav", "--state", "nothing.state" }, failure,
                       "nothing.state" },
        BadInputCase { "StateFileIsText", { "tune.mid", "-o", "out.wav", "--state", "text.state" }, failure,
                       "text.state" },
        BadInputCase { "StateFileCutShort", { "tune.mid", "-o", "out.wav", "--state", "truncated.state" }, failure,
                       "truncated.state" },
        BadInputCase { "StateFileXmlBroken", { "tune.mid", "-o", "out.wav", "--state", "broken-xml.state" }, failure,
                       "broken-xml.state" },
        BadInputCase { "StateFileOfAnotherInstrument", { "tune.mid", "-o", "out.wav", "--state", "other.state" },
                       failure, "other.state" },
        BadInputCase { "SavedStateFolderMissing",
                       { "tune.mid", "-o", "out.wav", "--save-state", "missing-folder/out.state" }, failure,
                       "missing-folder" }),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
} // namespace lumenharp::test
