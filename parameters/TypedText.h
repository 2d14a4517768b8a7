#pragma once

#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <optional>

// A value as a user types it for a parameter, in the window's read-outs and on the renderer's
// command line alike: a number in the parameter's own units, or in a unit the user is more
// likely to think in. The delay time takes milliseconds ("250", "250 ms", "250ms") or seconds
// ("0.25 s"); a parameter that runs within 0 to 1 takes a percentage too ("40 %", "40%").
namespace lumenharp::parameters
{
// A decimal number, with a sign, at most one decimal point and an exponent allowed ("0.4",
// "-1", ".25", "+2", "2.5e2"), and spaces around it; nothing for anything else ("abc", "1.2.3",
// "0,4", "0x10", "inf", "").
std::optional<double> readDecimal(const juce::String& text);

struct TypedReading
{
    // The value in the parameter's own units, not yet limited to its range; nothing when refused.
    std::optional<double> value;
    // Why the text was refused, in words for the user ("is not a number", ...); empty when read.
    juce::String refusal;
};

TypedReading readTypedValue(const juce::String& text, const ParameterInfo& parameter);

// The units `parameter` takes, for messages: "ms or s", "%", or nothing.
juce::String unitsTakenBy(const ParameterInfo& parameter);
} // namespace lumenharp::parameters
