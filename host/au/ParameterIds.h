#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

// The numbers under which the instrument's parameters are published to an Audio Unit host.
// Hosts keep automation under these numbers, so they follow from the string identifiers alone.
namespace lumenharp::au::parameterids
{
// h = h x 31 + code point over the identifier's Unicode code points, wrapping at 32 bits;
// then the top bit is cleared, because some hosts cannot handle negative identifiers.
std::uint32_t fromIdentifier(const juce::String& identifier);

// The published identifier of every parameter, in the processor's order.
std::vector<std::uint32_t> of(const juce::AudioProcessor& processor);

// The parameter published under `id`, or nullptr.
juce::AudioProcessorParameter* find(const juce::AudioProcessor& processor, std::uint32_t id);
} // namespace lumenharp::au::parameterids
