/*
 * Builds display text from formatNumber and the parameter's label, the range reusing formatValue
 * for its upper end.
 */
#include "ParameterText.h"

#include "NumberParsing.h"

namespace lumenharp::render
{
juce::String formatValue(double value, const parameters::ParameterInfo& info)
{
    const juce::String unit(info.label);
    // An empty label adds no trailing space.
    return unit.isEmpty() ? formatNumber(value) : formatNumber(value) + " " + unit;
}

juce::String formatRange(const parameters::ParameterInfo& info)
{
    return formatNumber(info.minimum) + " to " + formatValue(info.maximum, info);
}
} // namespace lumenharp::render
