#include "tests/host/HostedParameters.h"

namespace lumenharp::host
{
namespace
{
// VST3 hosts see the framework's 31-bit hash of each identifier, in the order of
// facts::parameters; these numbers must never change.
constexpr std::array<const char*, facts::numParameters> vst3ParameterIds {
    "1328926082", "1443276820", "1273812605", "648162385", "894151845",
    "1437187330", "389880618",  "1678378736", "1401789323",
};
} // namespace

juce::String hostedParameterId(Format format, int index)
{
    const auto i = static_cast<size_t>(index);
    if (format == Format::vst3)
        return vst3ParameterIds[i];

    // LV2 hosts see the plug-in's URI, a colon and the identifier; the framework's LV2 host
    // marks identifiers of such patch parameters with "des:".
    return juce::String("des:") + LUMENHARP_LV2_URI + ":" + facts::parameters[i].identifier;
}

juce::AudioProcessorParameter* findHostedParameter(juce::AudioPluginInstance& instance, Format format, int index)
{
    const auto wanted = hostedParameterId(format, index);
    for (int i = 0; i < instance.getParameters().size(); ++i)
        if (auto* parameter = instance.getHostedParameter(i); parameter->getParameterID() == wanted)
            return parameter;
    return nullptr;
}

std::array<juce::AudioProcessorParameter*, facts::numParameters> findHostedParameters(juce::AudioPluginInstance& instance,
                                                                                    Format format)
{
    std::array<juce::AudioProcessorParameter*, facts::numParameters> found {};
    for (int i = 0; i < facts::numParameters; ++i)
        found[static_cast<size_t>(i)] = findHostedParameter(instance, format, i);
    return found;
}

double plainValue(int index, double normalised)
{
    const auto& parameter = facts::parameters[static_cast<size_t>(index)];
    return parameter.minimum + normalised * (parameter.maximum - parameter.minimum);
}

float normalisedValue(int index, double plain)
{
    const auto& parameter = facts::parameters[static_cast<size_t>(index)];
    return static_cast<float>((plain - parameter.minimum) / (parameter.maximum - parameter.minimum));
}
} // namespace lumenharp::host
