#pragma once

#include "engine/ParameterTable.h"

#include <atomic>

namespace lumenharp
{
// Plain parameter values that the voices read. Block processing stores all four at the start of
// every block, before the voices render; the atomics make a read from any thread well defined.
// Until then they hold the parameters' defaults.
struct VoiceParameters
{
    std::atomic<float> velocitySensitivity { parameters::defaultValueOf(parameters::velocitySensitivity) };
    std::atomic<float> dynamics { parameters::defaultValueOf(parameters::dynamics) };
    std::atomic<float> malletHardness { parameters::defaultValueOf(parameters::malletHardness) };
    std::atomic<float> damping { parameters::defaultValueOf(parameters::damping) };
};
} // namespace lumenharp
