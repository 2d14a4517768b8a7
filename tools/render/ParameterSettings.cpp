#include "ParameterSettings.h"

#include "ParameterText.h"
#include "parameters/Parameters.h"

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

        // The typed value is tested, not the one in use, so mere snapping to a step gives no
        // warning.
        if (setting.value < info->minimum || setting.value > info->maximum)
        {
            // getValue is on the 0..1 scale, so it is mapped back to plain units.
            const auto used = parameter->convertFrom0to1(parameter->getValue());
            std::cerr << "lumenharp-render: warning: " << setting.identifier << "=" << setting.typedValue
                      << " is outside " << formatRange(*info) << "; using " << formatValue(used, *info) << std::endl;
        }
    }
}
} // namespace lumenharp::render
