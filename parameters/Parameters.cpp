#include "parameters/Parameters.h"

namespace lumenharp::parameters
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& info : table)
    {
        const juce::NormalisableRange<float> range { info.minimum, info.maximum, info.interval, 1.0f, false };
        layout.add(std::make_unique<juce::AudioParameterFloat>(
            juce::ParameterID { info.identifier, versionHint }, info.displayName, range, info.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel(info.label)));
    }
    return layout;
}

const ParameterInfo* find(const juce::String& identifier)
{
    for (const auto& info : table)
        if (identifier == info.identifier)
            return &info;
    return nullptr;
}

juce::RangedAudioParameter* setPlainValue(juce::AudioProcessorValueTreeState& tree, const juce::String& identifier,
                                          float plainValue)
{
    auto* parameter = tree.getParameter(identifier);
    if (parameter != nullptr)
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
    return parameter;
}
} // namespace lumenharp::parameters
