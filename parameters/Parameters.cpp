#include "parameters/Parameters.h"

#include <atomic>
#include <cmath>

namespace lumenharp::parameters
{
namespace
{
// The framework's float parameter keeps the value it stores, and the setValue through which every
// host format reaches it, private. An explicit instantiation may name a private member (the
// language waives access checks there), which gives the parameter below the member to store into.
using StoredValue = std::atomic<float> juce::AudioParameterFloat::*;

template <StoredValue member>
struct StoredValueAccess
{
    friend StoredValue storedValue() { return member; }
};
StoredValue storedValue();
template struct StoredValueAccess<&juce::AudioParameterFloat::value>;

// A float parameter that a host cannot make NaN. The framework stores whatever the host sends, and
// a NaN (which its range does not limit) would reach every sample the parameter touches; an
// infinity would be limited to an end of the range, a value nobody chose. Such a value is ignored
// and the parameter keeps the last value it held. Finite values go the framework's way, exactly.
class FiniteFloatParameter final : public juce::AudioParameterFloat
{
public:
    using juce::AudioParameterFloat::AudioParameterFloat;

private:
    void setValue(float normalisedValue) override
    {
        if (! std::isfinite(normalisedValue))
            return;

        // The framework's own setValue, line for line.
        (this->*storedValue()).store(convertFrom0to1(normalisedValue));
        valueChanged(get());
    }
};
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& info : table)
    {
        const juce::NormalisableRange<float> range { info.minimum, info.maximum, info.interval, 1.0f, false };
        layout.add(std::make_unique<FiniteFloatParameter>(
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
