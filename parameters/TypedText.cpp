/*
 * Turns text a user typed into a value in a parameter's own units, or into words saying why it was
 * refused. readTypedValue splits the trimmed text into a number and a trailing unit, has
 * readDecimal check and convert the number, then matches the unit against what the parameter's
 * label and range allow. Nothing here keeps state or limits the result to the range, so "150%"
 * reads as 1.5.
 */
#include "parameters/TypedText.h"

#include <cmath>

namespace lumenharp::parameters
{
namespace
{
constexpr double millisecondsPerSecond = 1000.0;
constexpr double percent = 100.0;

// The one parameter kept in milliseconds.
bool isInMilliseconds(const ParameterInfo& parameter)
{
    return juce::String(parameter.label) == "ms";
}

// A plain amount between nothing and all: a percentage means something there.
bool takesPercent(const ParameterInfo& parameter)
{
    // Both ends of the range count: an unlabelled parameter running from 0 to 2 takes no
    // percentage.
    return juce::String(parameter.label).isEmpty() && parameter.minimum >= 0.0f && parameter.maximum <= 1.0f;
}

// Digits with at most one decimal point, at least one digit.
bool isDigitsWithPoint(juce::String::CharPointerType p, juce::String::CharPointerType end)
{
    int digits = 0;
    int points = 0;
    for (; p != end; ++p)
    {
        if (juce::CharacterFunctions::isDigit(*p))
            ++digits;
        else if (*p == '.' && points == 0)
            ++points;
        else
            return false;
    }
    // Refuses "." and empty text, while ".25" and "5." pass.
    return digits > 0;
}

bool isWholeDigits(juce::String::CharPointerType p, juce::String::CharPointerType end)
{
    // An exponent mark with nothing after it, as in "2e" or "2e+", ends up here and is refused.
    if (p == end)
        return false;
    for (; p != end; ++p)
        if (! juce::CharacterFunctions::isDigit(*p))
            return false;
    return true;
}
} // namespace

std::optional<double> readDecimal(const juce::String& text)
{
    const auto number = text.trim();
    auto p = number.getCharPointer();
    const auto end = p.findTerminatingNull();
    if (*p == '+' || *p == '-')
        ++p;

    auto exponent = p;
    while (exponent != end && *exponent != 'e' && *exponent != 'E')
        ++exponent;
    // The shape is checked before converting, because getDoubleValue stops at the first character
    // it cannot use and would still give a number for "1.2.3".
    if (! isDigitsWithPoint(p, exponent))
        return std::nullopt;
    if (exponent != end)
    {
        auto digits = exponent + 1;
        if (digits != end && (*digits == '+' || *digits == '-'))
            ++digits;
        if (! isWholeDigits(digits, end))
            return std::nullopt;
    }

    const auto value = number.getDoubleValue();
    // Well-formed digits can still be too large for a double, as in "1e999".
    if (! std::isfinite(value))
        return std::nullopt;
    return value;
}

juce::String unitsTakenBy(const ParameterInfo& parameter)
{
    if (isInMilliseconds(parameter))
        return "ms or s";
    if (takesPercent(parameter))
        return "%";
    return {};
}

TypedReading readTypedValue(const juce::String& text, const ParameterInfo& parameter)
{
    const auto trimmed = text.trim();
    // The unit is whatever letters or sign end the text, with or without a space before them.
    auto numberEnd = trimmed.length();
    // "250 ms" splits into "250 " and "ms". "2.5e2" ends in a digit, so the loop stops at once and
    // the exponent stays with the number.
    while (numberEnd > 0 && (juce::CharacterFunctions::isLetter(trimmed[numberEnd - 1]) || trimmed[numberEnd - 1] == '%'))
        --numberEnd;
    const auto unit = trimmed.substring(numberEnd).toLowerCase();
    const auto number = readDecimal(trimmed.substring(0, numberEnd));

    if (! number.has_value())
        return { std::nullopt, "is not a number" };

    // A bare number is never taken as a percentage: "40" gives 40, not 0.4.
    if (unit.isEmpty())
        return { number, {} };
    if (isInMilliseconds(parameter))
    {
        if (unit == "ms")
            return { number, {} };
        if (unit == "s")
            return { *number * millisecondsPerSecond, {} };
    }
    if (takesPercent(parameter) && unit == "%")
        return { *number / percent, {} };

    const auto taken = unitsTakenBy(parameter);
    return { std::nullopt, taken.isEmpty() ? "takes no unit" : "takes no unit but " + taken };
}
} // namespace lumenharp::parameters
