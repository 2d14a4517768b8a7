#include "editor/TypedValue.h"

namespace lumenharp::typedvalue
{
namespace
{
// A sign, then digits with at most one decimal point, and at least one digit.
bool isPlainDecimal(const juce::String& text)
{
    auto p = text.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0;
    int points = 0;
    for (; ! p.isEmpty(); ++p)
    {
        if (juce::CharacterFunctions::isDigit(*p))
            ++digits;
        else if (*p == '.' && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}
} // namespace

std::optional<double> parse(const juce::String& text, const juce::String& unit)
{
    auto number = text.trim();
    if (unit.isNotEmpty() && number.endsWithIgnoreCase(unit))
        number = number.dropLastCharacters(unit.length()).trimEnd();
    if (! isPlainDecimal(number))
        return std::nullopt;
    return number.getDoubleValue();
}

void setAsOneGesture(juce::RangedAudioParameter& parameter, double plainValue)
{
    // Limited to the range and put on the parameter's step, as the parameter itself would. The
    // range comes first, while the number is still a double: forty typed digits are beyond a float.
    const auto& range = parameter.getNormalisableRange();
    const auto limited = juce::jlimit(static_cast<double>(range.start), static_cast<double>(range.end), plainValue);
    const auto legal = range.snapToLegalValue(static_cast<float>(limited));
    const auto normalised = parameter.convertTo0to1(legal);
    if (normalised == parameter.getValue())
        return;

    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost(normalised);
    parameter.endChangeGesture();
}
} // namespace lumenharp::typedvalue
