#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Runs the built lumenharp-render as a user would, from a shell, and keeps what it printed.
namespace lumenharp::test
{
struct ToolRun
{
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

// An empty folder of the current test's own under the test output folder. The tool runs with
// this as its working folder; what it printed is kept elsewhere, so the folder holds only
// what the test and the tool put there.
juce::File freshTestFolder();

// Runs the tool with these arguments (each quoted for the shell) in the given folder.
ToolRun runRenderTool(const juce::File& workingFolder, const std::vector<std::string>& arguments);

// The text split at line ends; a final line end does not add an empty line.
std::vector<std::string> linesOf(const std::string& text);

// The names of everything in a folder, hidden files included, sorted.
std::vector<std::string> namesIn(const juce::File& folder);
} // namespace lumenharp::test
