#pragma once

#include "tuning/SharedTuning.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The block a host keeps for an instance: every parameter value and the chosen factory preset,
// as single-line XML behind the framework's "VC2!" header and length.
namespace lumenharp::savedstate
{
// The saved tree's property that carries the factory preset index.
inline constexpr const char* factoryPresetProperty = "factoryPreset";

// Replaces the block's content with the saved state. The live tree is not changed. With a tuning,
// its loaded scale is saved too.
void write(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
           juce::MemoryBlock& destination, const tuning::SharedTuning* tuning = nullptr);

// The tree a saved block holds, or an invalid tree when the block is refused: too short, without
// the header, with text the parser could not safely read or that does not parse, or holding a
// node whose save would not read back the same (a property name given twice).
juce::ValueTree readTree(const void* data, int sizeInBytes);

// Applies a saved block: the preset index first, then the parameters. A block that is too
// short, lacks the header, or holds no well-formed element (see readTree) is ignored as a whole,
// and then false is returned. With a tuning, the state's scale is played (or none).
bool restore(juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex,
             const void* data, int sizeInBytes, tuning::SharedTuning* tuning = nullptr);
} // namespace lumenharp::savedstate
