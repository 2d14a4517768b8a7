#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Strict reading of numbers typed on the command line: the whole text must be one finite
// decimal number, so "abc", "12abc", "", "nan" and "0x10" are refused rather than read as 0, 12 or 16.
namespace lumenharp::render
{
std::optional<double> parseNumber(const juce::String& text);

// A number that is also whole, such as a sample rate or a block size.
std::optional<long long> parseWholeNumber(const juce::String& text);

// A value as the user would write it: at most six significant digits, no trailing zeros
// (1, 0.4, 750), so messages echo numbers the way they were typed.
juce::String formatNumber(double value);
} // namespace lumenharp::render
