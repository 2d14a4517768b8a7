#include "ParameterSettings.h"

#include "NumberParsing.h"
#include "engine/Parameters.h"

#include <iostream>

namespace lumenharp::render
{
void applyParameterSettings(juce::AudioProcessorValueTreeState& tree, const std::vector<ParameterSetting>& settings)
{
    for (const auto& setting : settings)
    {
        auto* parameter = parameters::setPlainValue(tree, setting.identifier, static_cast<float>(setting.value));
        const auto* info = parameters::find(setting.identifier);
        jassert(parameter != nullptr && info != nullptr); // the options only let known identifiers through

        if (setting.value < info->minimum || setting.value > info->maximum)
        {
            const auto used = parameter->convertFrom0to1(parameter->getValue());
            const auto unit = juce::String(info->label).isEmpty() ? juce::String() : " " + juce::String(info->label);
            std::cerr << "lumenharp-render: warning: " << setting.identifier << "=" << setting.typedValue
                      << " is outside " << formatNumber(info->minimum) << " to " << formatNumber(info->maximum) << unit
                      << "; using " << formatNumber(used) << unit << std::endl;
        }
    }
}
} // namespace lumenharp::render
