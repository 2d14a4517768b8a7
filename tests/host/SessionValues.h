#pragma once

#include "tests/host/HostedFormats.h"
#include "tests/host/InstrumentFacts.h"

#include <array>

// A session as a user leaves it: every parameter moved away from its default.
namespace lumenharp::host
{
// A value for each parameter away from its default and on its step grid, in the order of
// facts::parameters.
inline constexpr std::array<double, facts::numParameters> sessionValues { 0.25, 0.35, 0.45, 0.55, 0.65,
                                                                          0.75, 0.6,  300.0, 0.5 };

// For comparing plain values of the parameter: far above the rounding of a float normalised
// value, far below any step.
double valueTolerance(int index);

// Sets the session's values through the host's parameters (failing the test for a missing one)
// and processes a block, with which hosts deliver them.
void setSessionValues(juce::AudioPluginInstance& plugin, Format format);

// One block of silence: hosts deliver parameter changes and restored states with the next block.
void processOneBlock(juce::AudioPluginInstance& plugin);
} // namespace lumenharp::host
