/*
 * Probes descriptors 0 to 2 and plugs the gaps, leaving a flag for the later check of standard
 * output, because a plugged descriptor looks open.
 */
#include "StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
bool standardOutputWasClosed = false;

bool isOpen(int descriptor)
{
    return ::fcntl(descriptor, F_GETFD) >= 0;
}
} // namespace

void occupyClosedStandardDescriptors()
{
    // Rising order matters: open returns the lowest free number, so with 0 and 1 both closed, 0
    // must be filled before 1 is tried.
    for (const auto descriptor : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO })
    {
        if (isOpen(descriptor))
            continue;
        if (descriptor == STDOUT_FILENO)
            standardOutputWasClosed = true;
        // The lowest free number is the one just found closed.
        const auto filler = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (filler >= 0 && filler != descriptor)
            ::close(filler);
    }
}

std::optional<juce::String> standardOutputProblem()
{
    if (standardOutputWasClosed || ! isOpen(STDOUT_FILENO))
        return juce::String("it is closed");
    // The access mode is a small number under a mask, so it is compared whole.
    const auto mode = ::fcntl(STDOUT_FILENO, F_GETFL) & O_ACCMODE;
    if (mode != O_WRONLY && mode != O_RDWR)
        return juce::String("it is open only for reading");
    return std::nullopt;
}
} // namespace lumenharp::render
