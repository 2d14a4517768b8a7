#include "editor/TypedValue.h"

#include "parameters/TypedText.h"

namespace lumenharp::typedvalue
{
std::optional<double> parse(const juce::String& text, const juce::String& unit)
{
    auto number = text.trim();
    if (unit.isNotEmpty() && number.endsWithIgnoreCase(unit))
        number = number.dropLastCharacters(unit.length()).trimEnd();
    // The digits as the shared reading of typed values takes them.
    return parameters::readDecimal(number);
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
