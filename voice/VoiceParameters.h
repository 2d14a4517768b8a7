#pragma once

#include "parameters/ParameterTable.h"

#include <atomic>

namespace lumenharp
{
// Plain parameter values that the voices read. Block processing stores all four at the start of
// every block, before the voices render; the atomics make a read from any thread well defined.
// Until then they hold the parameters' defaults.
struct VoiceParameters
{
    std::atomic<float> velocitySensitivity { defaultVelocitySensitivity };
    std::atomic<float> dynamics { defaultDynamics };
    std::atomic<float> malletHardness { defaultMalletHardness };
    std::atomic<float> damping { defaultDamping };

    // The defaults, read from the parameter table while compiling.
    static constexpr float defaultVelocitySensitivity = parameters::defaultValueOf(parameters::velocitySensitivity);
    static constexpr float defaultDynamics = parameters::defaultValueOf(parameters::dynamics);
    static constexpr float defaultMalletHardness = parameters::defaultValueOf(parameters::malletHardness);
    static constexpr float defaultDamping = parameters::defaultValueOf(parameters::damping);
};
} // namespace lumenharp
