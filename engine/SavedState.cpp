#include "engine/SavedState.h"

namespace lumenharp::savedstate
{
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

    const auto state = juce::ValueTree::fromXml(*xml);
    if (! state.isValid())
        return false;

    factoryPresetIndex.store(static_cast<int>(state.getProperty(factoryPresetProperty, 0)));
    apvts.replaceState(state);
    return true;
}
} // namespace lumenharp::savedstate
