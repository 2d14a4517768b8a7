#include "NumberParsing.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace lumenharp::render
{
std::optional<double> parseNumber(const juce::String& text)
{
    const auto characters = text.toStdString();

    // strtod would quietly skip leading spaces; a value with spaces around it is a typo.
    if (characters.empty() || std::isspace(static_cast<unsigned char>(characters.front())) != 0)
        return std::nullopt;

    // strtod reads hexadecimal too ("0x1F40" is 8000); nobody types a rate or a time that way,
    // and a number that means something other than it seems is worse than a refusal.
    // No decimal number holds an x.
    if (characters.find_first_of("xX") != std::string::npos)
        return std::nullopt;

    char* end = nullptr;
    const auto value = std::strtod(characters.c_str(), &end);

    if (end != characters.c_str() + characters.size() || ! std::isfinite(value))
        return std::nullopt;

    return value;
}

std::optional<long long> parseWholeNumber(const juce::String& text)
{
    const auto value = parseNumber(text);

    // Beyond 2^53 a double no longer holds every whole number, and no rate or block is that big.
    constexpr double largestExactWholeNumber = 9007199254740992.0;

    if (! value || std::floor(*value) != *value || std::abs(*value) > largestExactWholeNumber)
        return std::nullopt;

    return static_cast<long long>(*value);
}

juce::String formatNumber(double value)
{
    std::ostringstream text;
    text << value; // the stream's default: six significant digits, shortest form
    return text.str();
}
} // namespace lumenharp::render
