#pragma once

#include <juce_core/juce_core.h>

// Reads a whole input file, never more than a given number of bytes, whatever the path names:
// a plain file, a device that never ends (/dev/zero reports a size of 0), or a named pipe that
// has no writer yet. Waiting never blocks for long at a time, so Ctrl-C and SIGTERM stop the
// render at once, even while it waits on a pipe.
namespace lumenharp::render
{
enum class InputProblem
{
    none,
    missing,
    folder,
    unreadable,
    tooLarge
};

struct InputBytes
{
    InputProblem problem = InputProblem::none;
    juce::MemoryBlock bytes; // the whole input when there is no problem
};

// Throws RenderInterrupted when a signal arrives while reading.
InputBytes readBoundedInput(const juce::File& file, size_t largestBytes);
} // namespace lumenharp::render
