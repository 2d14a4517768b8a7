#pragma once

#include "tests/host/HostedFormats.h"
#include "tests/host/InstrumentFacts.h"

#include <array>

// The instrument's parameters as a host finds them: by the identifier the format gives each one,
// which is what hosts store automation and parameter state under.
namespace lumenharp::host
{
// The identifier a host of the format sees for facts::parameters[index].
juce::String hostedParameterId(Format format, int index);

// The hosted parameter standing for facts::parameters[index]; nullptr when the host has none.
juce::AudioProcessorParameter* findHostedParameter(juce::AudioPluginInstance& instance, Format format, int index);

// All nine in the order of facts::parameters; nullptr where the host has none.
std::array<juce::AudioProcessorParameter*, facts::numParameters> findHostedParameters(juce::AudioPluginInstance& instance,
                                                                                    Format format);

// A plain value (in the parameter's own units) from a host's normalised value, and back:
// every range of the instrument is linear.
double plainValue(int index, double normalised);
float normalisedValue(int index, double plain);
} // namespace lumenharp::host
