#pragma once

#include <cstdint>

// Counts heap allocations made through any form of the global operator new on the calling thread,
// while a ScopedAllocationCounting lives on it. The program replaces the global operators, and a
// plug-in loaded into it allocates through them too, since it takes them from the program.
namespace lumenharp::host
{
class ScopedAllocationCounting
{
public:
    ScopedAllocationCounting();
    ~ScopedAllocationCounting();
    ScopedAllocationCounting(const ScopedAllocationCounting&) = delete;
    ScopedAllocationCounting& operator=(const ScopedAllocationCounting&) = delete;

    // Allocations on this thread since construction.
    std::int64_t count() const;

private:
    std::int64_t countAtStart;
};

// True when the dynamic linker resolves the global operator new to this program's replacement,
// so that allocations inside a loaded plug-in are seen.
bool replacementIsSeenByPlugins();
} // namespace lumenharp::host
