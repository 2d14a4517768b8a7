#include "engine/SavedState.h"

#include "engine/UntrustedXml.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace lumenharp::savedstate
{
namespace
{
// The framework's names for a parameter's child in the state tree.
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier parameterIdProperty { "id" };
const juce::Identifier parameterValueProperty { "value" };

// A saved value in any decimal spelling ("0.4", "+4e-1", " 0.40 "), read the same in every
// locale. Nothing for anything else: "nan", "inf", "abc", "0.4x", or a number beyond what a
// double holds ("1e999"). A large but finite number is left to the range limit like any other.
std::optional<double> finiteValue(const juce::var& saved)
{
    const auto text = saved.toString().trim().toStdString();
    const auto* first = text.data();
    const auto* last = first + text.size();
    if (first != last && *first == '+')
        ++first;

    double value = 0.0;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last || ! std::isfinite(value))
        return std::nullopt;

    return value;
}

// A child's value that is not a finite number is read as if the child were not there: its
// parameter keeps what it has. A NaN would otherwise reach the voices and every sample after it.
void replaceUnreadableValues(juce::ValueTree& state, const juce::RangedAudioParameter& parameter)
{
    for (auto child : state)
        if (child.getProperty(parameterIdProperty).toString() == parameter.paramID
            && child.hasProperty(parameterValueProperty)
            && ! finiteValue(child.getProperty(parameterValueProperty)))
            child.setProperty(parameterValueProperty, parameter.convertFrom0to1(parameter.getValue()), nullptr);
}
} // namespace

void write(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
           juce::MemoryBlock& destination)
{
    auto state = apvts.copyState();
    state.setProperty(factoryPresetProperty, factoryPresetIndex.load(), nullptr);

    destination.reset();
    if (const auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary(*xml, destination);
}

bool restore(juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex,
             const void* data, int sizeInBytes)
{
    // Read through the scan that refuses text nested too deep for the parser.
    const auto xml = untrustedxml::parseStateBlock(data, sizeInBytes);
    if (xml == nullptr)
        return false;

    auto state = juce::ValueTree::fromXml(*xml);
    if (! state.isValid())
        return false;

    // A state saved without some parameter keeps that parameter's present value. The framework
    // would reset it to its default, so such a parameter is carried into the new tree first.
    for (auto* parameter : apvts.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
        {
            replaceUnreadableValues(state, *ranged);

            if (! state.getChildWithProperty(parameterIdProperty, ranged->paramID).isValid())
            {
                juce::ValueTree child(parameterType);
                child.setProperty(parameterIdProperty, ranged->paramID, nullptr);
                child.setProperty(parameterValueProperty, ranged->convertFrom0to1(ranged->getValue()), nullptr);
                state.appendChild(child, nullptr);
            }
        }

    factoryPresetIndex.store(static_cast<int>(state.getProperty(factoryPresetProperty, 0)));
    apvts.replaceState(state);
    return true;
}
} // namespace lumenharp::savedstate
