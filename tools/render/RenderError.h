#pragma once

#include <stdexcept>

// The two ways the renderer gives up. Each carries the one line the user reads after
// "lumenharp-render: "; main turns them into the exit status.
namespace lumenharp::render
{
// The command line itself is wrong: an unknown option, a missing or malformed value, an unknown
// parameter. Nothing has been read or written yet.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The command line was fine but the work failed: a file that cannot be read, is damaged or
// cannot be written, or an instrument that could not start.
struct RenderFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The render was stopped by a signal (Ctrl-C, SIGTERM, SIGHUP and the like) before it finished.
struct RenderInterrupted : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The exit status a script can rely on.
namespace exitcode
{
inline constexpr int success = 0;
inline constexpr int failure = 1;
inline constexpr int usage = 2;
// The shell's own convention for a program ended by SIGINT: 128 + signal number 2.
inline constexpr int interrupted = 130;
} // namespace exitcode
} // namespace lumenharp::render
