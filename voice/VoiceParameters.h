#pragma once

#include <atomic>

namespace lumenharp
{
// Plain parameter values that the voices read. Block processing stores all four at the start of
// every block, before the voices render; the atomics make a read from any thread well defined.
struct VoiceParameters
{
    std::atomic<float> velocitySensitivity { 0.85f };
    std::atomic<float> dynamics { 0.70f };
    std::atomic<float> malletHardness { 0.72f };
    std::atomic<float> damping { 0.22f };
};
} // namespace lumenharp
