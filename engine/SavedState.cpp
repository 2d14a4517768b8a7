#include "engine/SavedState.h"

namespace lumenharp::savedstate
{
namespace
{
// The framework's names for a parameter's child in the state tree.
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier parameterIdProperty { "id" };
const juce::Identifier parameterValueProperty { "value" };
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
    if (data == nullptr)
        return false;

    const auto xml = juce::AudioProcessor::getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr)
        return false;

    auto state = juce::ValueTree::fromXml(*xml);
    if (! state.isValid())
        return false;

    // A state saved without some parameter keeps that parameter's present value. The framework
    // would reset it to its default, so such a parameter is carried into the new tree first.
    for (auto* parameter : apvts.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            if (! state.getChildWithProperty(parameterIdProperty, ranged->paramID).isValid())
            {
                juce::ValueTree child(parameterType);
                child.setProperty(parameterIdProperty, ranged->paramID, nullptr);
                child.setProperty(parameterValueProperty, ranged->convertFrom0to1(ranged->getValue()), nullptr);
                state.appendChild(child, nullptr);
            }

    factoryPresetIndex.store(static_cast<int>(state.getProperty(factoryPresetProperty, 0)));
    apvts.replaceState(state);
    return true;
}
} // namespace lumenharp::savedstate
