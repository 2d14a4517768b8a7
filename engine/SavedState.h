#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The block a host keeps for an instance: every parameter value and the chosen factory preset,
// as single-line XML behind the framework's "VC2!" header and length.
namespace lumenharp::savedstate
{
// The saved tree's property that carries the factory preset index.
inline constexpr const char* factoryPresetProperty = "factoryPreset";

// Replaces the block's content with the saved state. The live tree is not changed.
void write(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
           juce::MemoryBlock& destination);

// Applies a saved block: the preset index first, then the parameters. A block that is too
// short, lacks the header, or holds no well-formed element is ignored as a whole, and then
// false is returned.
bool restore(juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex,
             const void* data, int sizeInBytes);
} // namespace lumenharp::savedstate
