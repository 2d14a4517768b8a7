// The renderer's --play flag: each playing option set from the command line in the forms a
// player types, saved with the state, on top of a restored one, and bad values refused in one line.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <map>

namespace lumenharp::test
{
namespace
{
constexpr int usage = 2; // the command line is wrong

// The options element's attributes in a saved state file; empty when it has none.
std::map<std::string, std::string> savedOptions(const juce::File& stateFile)
{
    // A failed load is recorded but doesn't stop the helper, so the calling test still goes on to
    // its own comparison.
    juce::MemoryBlock block;
    EXPECT_TRUE(stateFile.loadFileAsData(block));
    // Undoes the binary wrapping JUCE puts around XML state. The result is null when the block
    // isn't in that form, which is why it is checked before use.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    std::map<std::string, std::string> attributes;
    if (xml == nullptr)
        return attributes;
    // Values are kept as the text in the file, so expectations must match its spelling: "1.0", not
    // "1".
    if (const auto* element = xml->getChildByName("PlayingOptions"))
        for (int i = 0; i < element->getNumAttributes(); ++i)
            attributes[element->getAttributeName(i).toStdString()] = element->getAttributeValue(i).toStdString();
    return attributes;
}

// One row of the table below: what is typed and exactly what must end up in the saved state.
struct PlayCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> plays; // each after a --play
    std::map<std::string, std::string> saved;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const PlayCase& row, std::ostream* stream) { *stream << row.name; }

class RenderToolPlay : public testing::TestWithParam<PlayCase>
{
};

TEST_P(RenderToolPlay, SetsTheOptionAndSavesIt)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));
    std::vector<std::string> arguments { "tempo.mid", "-o", "out.wav", "--tail", "0", "--save-state", "out.state" };
    for (const auto& play : row.plays)
    {
        // Each option gets its own flag, in table order. "Several" adds --play takes=on --play
        // range=Concert.
        arguments.push_back("--play");
        arguments.push_back(play);
    }
    const auto run = runRenderTool(folder, arguments);
    // Stops here on failure, since a failed run may leave no state file to read.
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Compares the whole map, so an unexpected extra attribute fails as well as a missing one.
    EXPECT_EQ(savedOptions(folder.getChildFile("out.state")), row.saved);
}

// Options at their default leave no attribute, so those rows expect an empty map. A range is typed
// by name but saved by index: concert gives "1.0". "RangeWithoutItsSpace" selects concert first,
// so the empty result shows that 13bars really switched it back. "Several" also covers a capital
// letter in the name.
INSTANTIATE_TEST_SUITE_P(
    Forms, RenderToolPlay,
    testing::Values(
        PlayCase { "LetRingOn", { "letRing=on" }, { { "letRing", "1.0" } } },
        PlayCase { "ToggleAsNumber", { "mouseVelocity=1" }, { { "mouseVelocity", "1.0" } } },
        PlayCase { "OffIsTheDefaultAndNotSaved", { "letRing=off" }, {} },
        PlayCase { "LaterOneWins", { "letRing=on", "letRing=off" }, {} },
        PlayCase { "Amount", { "velocityTone=0.5" }, { { "velocityTone", "0.5" } } },
        PlayCase { "ReferencePitch", { "referencePitch=442" }, { { "referencePitch", "442.0" } } },
        PlayCase { "RangeByName", { "range=concert" }, { { "range", "1.0" } } },
        PlayCase { "RangeWithItsSpace", { "range=13 bars" }, {} },
        PlayCase { "RangeWithoutItsSpace", { "range=concert", "range=13bars" }, {} },
        PlayCase { "Several", { "takes=on", "range=Concert" }, { { "takes", "1.0" }, { "range", "1.0" } } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Both first renders share the same input and tail, so a difference in the audio can come only
// from the two options.
TEST(RenderToolPlay, AppliesOnTopOfARestoredStateAndChangesTheSound)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));
    const auto plain = runRenderTool(folder, { "tempo.mid", "-o", "plain.wav", "--tail", "1" });
    const auto ringing = runRenderTool(folder, { "tempo.mid", "-o", "ringing.wav", "--tail", "1", "--play",
                                                 "letRing=on", "--play", "velocityTone=1", "--save-state",
                                                 "ringing.state" });
    ASSERT_EQ(plain.exitCode, 0) << plain.standardError;
    ASSERT_EQ(ringing.exitCode, 0) << ringing.standardError;
    EXPECT_FALSE(folder.getChildFile("plain.wav").hasIdenticalContentTo(folder.getChildFile("ringing.wav")));

    // The state brings both options back; --play turns one off again.
    const auto restored = runRenderTool(folder, { "tempo.mid", "-o", "restored.wav", "--tail", "1", "--state",
                                                  "ringing.state", "--play", "letRing=off", "--save-state",
                                                  "restored.state" });
    ASSERT_EQ(restored.exitCode, 0) << restored.standardError;
    // velocityTone isn't on the last command line, so its presence shows the state was loaded.
    // letRing was saved as on, so its absence shows --play was applied after the state.
    EXPECT_EQ(savedOptions(folder.getChildFile("restored.state")),
              (std::map<std::string, std::string> { { "velocityTone", "1.0" } }));
}

TEST(RenderToolPlay, HelpListsEveryPlayingOption)
{
    const auto run = runRenderTool(freshTestFolder(), { "--help" });
    EXPECT_EQ(run.exitCode, 0);
    const juce::String usageText(run.standardOutput);
    EXPECT_TRUE(usageText.contains("--play ID=VALUE"));
    // The last two entries are value hints rather than option names; the refusal messages below
    // are expected to contain the same wording.
    for (const auto* line : { "letRing", "takes", "velocityTone", "mouseVelocity", "range", "referencePitch",
                              "13 bars|concert", "415 to 466" })
        EXPECT_TRUE(usageText.contains(line)) << line;
}

struct RefusedCase
{
    const char* name;
    std::string play;
    // Text the error line must contain: the offending word or the accepted values.
    const char* mentioned;
};

void PrintTo(const RefusedCase& row, std::ostream* stream) { *stream << row.name; }

// A separate fixture is needed because a parameterised fixture has a single row type.
class RenderToolPlayRefuses : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RenderToolPlayRefuses, WithOneLineAndNoOutput)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));
    const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--play", row.play });

    EXPECT_EQ(run.exitCode, usage);
    const auto lines = linesOf(run.standardError);
    // Must stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(lines.size(), 1u) << run.standardError;
    const juce::String message(lines.front());
    EXPECT_TRUE(message.startsWith("lumenharp-render: ")) << message;
    EXPECT_TRUE(message.contains(row.mentioned)) << message;
    // Only the input may remain, so a bad value has to be refused without leaving an out.wav
    // behind.
    EXPECT_EQ(namesIn(folder), std::vector<std::string> { "tempo.mid" });
}

// Toggles accept 1 but not 0.5. The nan row matters because every ordered comparison with NaN is
// false, so a plain below-or-above check would let it through. A range is refused by number even
// though that is how it is saved.
INSTANTIATE_TEST_SUITE_P(
    Values, RenderToolPlayRefuses,
    testing::Values(RefusedCase { "UnknownOption", "sparkle=on", "sparkle" },
                    RefusedCase { "WithoutValue", "letRing", "ID=VALUE" },
                    RefusedCase { "ToggleWord", "letRing=maybe", "on|off" },
                    RefusedCase { "ToggleNotWhole", "letRing=0.5", "on|off" },
                    RefusedCase { "AmountAboveRange", "velocityTone=2", "0 to 1" },
                    RefusedCase { "AmountNotANumber", "velocityTone=loud", "loud" },
                    RefusedCase { "NotFinite", "referencePitch=nan", "415 to 466" },
                    RefusedCase { "PitchBelowRange", "referencePitch=400", "415 to 466" },
                    RefusedCase { "UnknownRange", "range=huge", "13 bars|concert" },
                    RefusedCase { "RangeByNumberIsNotAName", "range=1", "13 bars|concert" }),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
} // namespace lumenharp::test
