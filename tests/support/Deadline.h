#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace lumenharp::testing
{
// How long a test waits for another thread before calling it stuck: far beyond anything a
// working audio thread needs (a block takes well under a millisecond), short enough that a
// deadlock ends the run quickly.
inline constexpr std::chrono::seconds stuckThreadDeadline { 20 };

// Waits until `done()` holds, yielding the processor meanwhile; false once the deadline passes.
template <typename Predicate>
[[nodiscard]] bool waitUntil(Predicate done, std::chrono::steady_clock::duration deadline = stuckThreadDeadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A thread that never comes back can be neither joined nor safely left behind: the test fails
// with the reason, and the test program ends at once instead of hanging the run.
[[noreturn]] inline void failStuckThread(const char* what)
{
    ADD_FAILURE() << what << ": no progress within " << stuckThreadDeadline.count() << " s, the thread is stuck";
    std::fprintf(stderr, "\n%s: stuck for %lld s, ending the test program\n", what,
                 static_cast<long long>(stuckThreadDeadline.count()));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}
} // namespace lumenharp::testing
