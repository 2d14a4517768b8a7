/*
 * Replaces the program's global operator new and delete with versions built on malloc,
 * posix_memalign and free that can count allocations per thread. Every form of new ends in
 * allocate or allocateAligned, which add to a thread-local total only while that thread's flag is
 * set. ScopedAllocationCounting sets the flag and reports how far the total has moved since, so it
 * must be read and destroyed on the thread that made it.
 */
#include "tests/host/AllocationCounter.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingOnThisThread = false;
thread_local std::int64_t allocationsOnThisThread = 0;

void* allocate(std::size_t size)
{
    // Counted before the attempt, so a request that then fails still counts.
    if (countingOnThisThread)
        ++allocationsOnThisThread;

    // malloc(0) may return nullptr, which operator new must not.
    if (auto* memory = std::malloc(size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;

    // posix_memalign accepts only powers of two that are multiples of the pointer size: with
    // 8-byte pointers, a requested alignment of 4 is raised to 8.
    const auto alignmentInBytes = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* memory = nullptr;

    if (posix_memalign(&memory, alignmentInBytes, size == 0 ? 1 : size) == 0)
        return memory;

    throw std::bad_alloc();
}
} // namespace

namespace lumenharp::host
{
// The running total is never reset, only compared: a scope that starts at 5 and sees three
// allocations reports 8 - 5 = 3.
ScopedAllocationCounting::ScopedAllocationCounting() : countAtStart(allocationsOnThisThread)
{
    countingOnThisThread = true;
}

ScopedAllocationCounting::~ScopedAllocationCounting()
{
    countingOnThisThread = false;
}

std::int64_t ScopedAllocationCounting::count() const
{
    return allocationsOnThisThread - countAtStart;
}

bool replacementIsSeenByPlugins()
{
    // The mangled name of operator new(std::size_t) on this platform's ABI.
    auto* resolved = dlsym(RTLD_DEFAULT, "_Znwm");
    // The cast picks the overload taking only a size, the one whose symbol is looked up above.
    auto* ours = reinterpret_cast<void*>(static_cast<void* (*)(std::size_t)>(&::operator new));
    return resolved == ours;
}
} // namespace lumenharp::host

// Every replaceable form of the global allocation and deallocation functions.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }

// The nothrow forms report failure as nullptr, so bad_alloc is caught inside them: an exception
// leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned(size, alignment); } catch (...) { return nullptr; }
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned(size, alignment); } catch (...) { return nullptr; }
}

// free accepts memory from both malloc and posix_memalign, so every form of delete can ignore the
// size and alignment it is given.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
