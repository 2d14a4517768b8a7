// The renderer's --set reads values as the window's read-outs do, units and all.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "parameters/Parameters.h"

#include <gtest/gtest.h>

namespace lumenharp::test
{
namespace
{
TEST(RenderToolTypedUnits, SetTakesMillisecondsSecondsAndPercentAsTheReadOutsDo)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // Covers a unit right after the number, a unit after a space, and no unit at all.
    // "brightness=40 %" stays one argument despite its space because the runner quotes each
    // argument for the shell.
    const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--tail", "0", "--set", "delayTime=250ms",
                                             "--set", "brightness=40 %", "--set", "timbre=0.3", "--save-state",
                                             "out.state" });
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // A value read through its unit is not a corrected value, so it must cause no warning, unlike
    // one that was limited to its range.
    EXPECT_TRUE(linesOf(run.standardError).empty()) << run.standardError;
    const auto state = folder.getChildFile("out.state");
    EXPECT_NEAR(savedParameterValue(state, parameters::delayTime).value_or(-1.0), 250.0, 1.0e-6);
    // Percent is divided by 100 on the way in: 40 % is saved as 0.4.
    EXPECT_NEAR(savedParameterValue(state, parameters::brightness).value_or(-1.0), 0.4, 1.0e-6);
    EXPECT_NEAR(savedParameterValue(state, parameters::timbre).value_or(-1.0), 0.3, 1.0e-6);

    const auto seconds = runRenderTool(folder, { "tempo.mid", "-o", "seconds.wav", "--tail", "0", "--set",
                                                 "delayTime=0.25 s", "--save-state", "seconds.state" });
    ASSERT_EQ(seconds.exitCode, 0) << seconds.standardError;
    // The state keeps this parameter in milliseconds whichever unit was typed, so 0.25 s must be
    // saved as 250. Reading the number without its unit would give a delay near zero instead.
    EXPECT_NEAR(savedParameterValue(folder.getChildFile("seconds.state"), parameters::delayTime).value_or(-1.0), 250.0,
                1.0e-6);
}

TEST(RenderToolTypedUnits, SetRefusesAUnitTheParameterDoesNotTakeAndSaysWhichItTakes)
{
    const auto folder = freshTestFolder();
    writeTempoChangeMidiFile(folder.getChildFile("tempo.mid"));

    // The number itself would be acceptable as a delay, so only the unit can be the reason for
    // refusing it.
    const auto run = runRenderTool(folder, { "tempo.mid", "-o", "out.wav", "--set", "delayTime=40 %" });
    // Only failure is required here, not a particular exit status. The message must name the
    // parameter and the units it accepts, so the user can correct the command from it alone.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.standardError.find("delayTime"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("ms or s"), std::string::npos) << run.standardError;
    // The setting must be refused before any output is left behind.
    EXPECT_FALSE(folder.getChildFile("out.wav").exists());
}
} // namespace
} // namespace lumenharp::test

namespace lumenharp::test
{
namespace
{
TEST(RenderToolHelp, NamesTheSevenFactoryPresetsWithTheirNumbers)
{
    const auto folder = freshTestFolder();
    const auto run = runRenderTool(folder, { "--help" });
    ASSERT_EQ(run.exitCode, 0);
    const juce::String usage(run.standardOutput);
    // The numbers count from 1, as --preset takes them. The line end added to each entry makes the
    // name finish its line, so a longer name that merely begins the same way does not match.
    // Renaming or reordering a preset means changing this list too.
    for (const auto* line : { "  1  Natural Field", "  2  Ghostly Bells", "  3  Hollow Temple", "  4  Dry Bone Keys",
                              "  5  Outerfold", "  6  Submerged Relic", "  7  Alien Music Box" })
        EXPECT_TRUE(usage.contains(juce::String(line) + "\n")) << line << "\n" << usage;
}
} // namespace
} // namespace lumenharp::test
