#pragma once

#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

// A parameter's values as the renderer writes them, in the parameter's own units.
namespace lumenharp::render
{
// The value as the user would type it, followed by the unit where the parameter has one
// ("250 ms", "0.4").
juce::String formatValue(double value, const parameters::ParameterInfo& info);

// The parameter's range, its unit written once at the end ("0 to 750 ms", "0 to 1").
juce::String formatRange(const parameters::ParameterInfo& info);
} // namespace lumenharp::render
