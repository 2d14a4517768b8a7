#include "host/au/ParameterIds.h"

namespace lumenharp::au::parameterids
{
namespace
{
// The string identifier that hosts see; parameters without one are published by their index.
juce::String identifierOf(const juce::AudioProcessorParameter& parameter)
{
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*>(&parameter))
        return withId->paramID;
    return juce::String(parameter.getParameterIndex());
}
} // namespace

std::uint32_t fromIdentifier(const juce::String& identifier)
{
    constexpr std::uint32_t multiplier = 31;    // the framework's string hash
    constexpr std::uint32_t topBit = 1u << 31; // the sign bit of a 32-bit identifier

    std::uint32_t h = 0;
    for (auto text = identifier.getCharPointer(); ! text.isEmpty();)
        h = h * multiplier + static_cast<std::uint32_t>(text.getAndAdvance()); // unsigned: wraps
    return h & ~topBit;
}

std::vector<std::uint32_t> of(const juce::AudioProcessor& processor)
{
    std::vector<std::uint32_t> ids;
    for (const auto* parameter : processor.getParameters())
        ids.push_back(fromIdentifier(identifierOf(*parameter)));
    return ids;
}

juce::AudioProcessorParameter* find(const juce::AudioProcessor& processor, std::uint32_t id)
{
    for (auto* parameter : processor.getParameters())
        if (fromIdentifier(identifierOf(*parameter)) == id)
            return parameter;
    return nullptr;
}
} // namespace lumenharp::au::parameterids
