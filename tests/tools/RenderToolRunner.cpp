/*
 * Builds one shell command per run, sends the tool's two output streams to files, and returns
 * their text with the exit code. Folder paths come from the name of the running gtest test, so
 * each test has its own. Captured output lives in a separate "captured" tree, outside the folder
 * whose contents a test lists.
 */
#include "RenderToolRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace lumenharp::test
{
namespace
{
// Wraps the text in single quotes, where the shell expands nothing. A quote inside closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quotedForShell(const std::string& text)
{
    std::string quoted = "'";
    for (const auto character : text)
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "'";
}

juce::String currentTestName()
{
    // Null outside a running test, so the folder functions can't be called from static
    // initialisers.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    juce::String name = juce::String(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would otherwise create nested folders.
    return name.replaceCharacters("/", "_");
}

juce::File testFolderRoot()
{
    return juce::File(LUMENHARP_TEST_OUTPUT_DIR).getChildFile("render-tests");
}

juce::File captureFolder()
{
    return testFolderRoot().getChildFile("captured").getChildFile(currentTestName());
}
} // namespace

juce::File freshTestFolder()
{
    const auto folder = testFolderRoot().getChildFile(currentTestName());
    // Clears leftovers of an earlier run; a second call within one test also wipes what that test
    // wrote.
    folder.deleteRecursively();
    EXPECT_TRUE(folder.createDirectory().wasOk()) << folder.getFullPathName();
    return folder;
}

ToolRun runRenderTool(const juce::File& workingFolder, const std::vector<std::string>& arguments)
{
    const auto captures = captureFolder();
    EXPECT_TRUE(captures.createDirectory().wasOk());
    const auto outFile = captures.getChildFile("stdout.txt");
    const auto errFile = captures.getChildFile("stderr.txt");

    std::string command = "cd " + quotedForShell(workingFolder.getFullPathName().toStdString()) + " && "
                          + quotedForShell(LUMENHARP_RENDER_PATH);
    for (const auto& argument : arguments)
        command += " " + quotedForShell(argument);
    // Redirection truncates, so a second run in the same test replaces the first run's captures,
    // which are already in its ToolRun.
    command += " >" + quotedForShell(outFile.getFullPathName().toStdString()) + " 2>"
               + quotedForShell(errFile.getFullPathName().toStdString()) + " </dev/null";

    const auto status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; -1 marks a shell that did not exit
    // normally.
    const auto exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return { exitCode, outFile.loadFileAsString().toStdString(), errFile.loadFileAsString().toStdString() };
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> namesIn(const juce::File& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*"))
        names.push_back(entry.getFileName().toStdString());
    // Directory order is unspecified, so sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace lumenharp::test
