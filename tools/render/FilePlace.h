#pragma once

#include <juce_core/juce_core.h>

// Where writing to a path lands, so that two outputs, or an output and an input, are known to
// be one file however they are spelt: through symbolic links (a dangling one included), hard
// links, a folder reached two ways, or the file standard output was sent to.
namespace lumenharp::render
{
// The file a chain of symbolic links ends at, which need not exist yet (as a shell's ">" would
// create it), or why the chain cannot be followed.
struct LinkEnd
{
    enum class Problem
    {
        none,
        loop,
        unreadable
    };
    juce::File file;
    Problem problem = Problem::none;
};
LinkEnd followLinks(const juce::File& path);

// True when the path opens something other than a plain file or a folder (a device, a pipe,
// standard output through /dev/stdout): such a thing is written into, never replaced.
bool isSpecialFile(const juce::File& path);

// True when both paths lead to one plain file, or to one name in one folder for a file not made
// yet. Devices and pipes are never the same place, so /dev/null may take every output.
bool leadToTheSamePlace(const juce::File& first, const juce::File& second);

// True when standard output was sent to the plain file the path leads to (as "> out.wav" does).
bool standardOutputGoesTo(const juce::File& path);

// True when the path opens the pipe, socket or plain file that standard output already is
// (/dev/stdout, /proc/self/fd/1, or that file's own name): writing there is writing to standard
// output. A terminal or /dev/null is left alone, being a device either way.
bool opensStandardOutput(const juce::File& path);
} // namespace lumenharp::render
