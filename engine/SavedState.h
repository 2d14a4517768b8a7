#pragma once

#include "parameters/PlayingOptions.h"
#include "tuning/SharedTuning.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The block a host keeps for an instance: every parameter value, the chosen factory preset and the
// playing options that differ from their defaults, as single-line XML behind the framework's
// "VC2!" header and length.
namespace lumenharp::savedstate
{
// The saved tree's property that carries the factory preset index.
inline constexpr const char* factoryPresetProperty = "factoryPreset";

// The tree a save writes: a copy of the parameter tree with the preset index and the options, and
// with a tuning, its loaded scale.
juce::ValueTree savedTree(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
                          const playing::SharedOptions& options, const tuning::SharedTuning* tuning = nullptr);

// Replaces the block's content with the saved state. The live tree is not changed.
void write(juce::AudioProcessorValueTreeState& apvts, const std::atomic<int>& factoryPresetIndex,
           const playing::SharedOptions& options, juce::MemoryBlock& destination,
           const tuning::SharedTuning* tuning = nullptr);

// The tree a saved block holds, or an invalid tree when the block is refused: too short, without
// the header, with text the parser could not safely read or that does not parse, or holding a
// node whose save would not read back the same (a property name given twice).
juce::ValueTree readTree(const void* data, int sizeInBytes);

// Applies a saved block: the preset index first, then the parameters, then the playing options
// (see optionsstate::read) and, with a tuning, the state's scale (or none). A block that is too
// short, lacks the header, or holds no well-formed element (see readTree) is ignored as a whole,
// options included, and then false is returned.
bool restore(juce::AudioProcessorValueTreeState& apvts, std::atomic<int>& factoryPresetIndex,
             playing::SharedOptions& options, const void* data, int sizeInBytes,
             tuning::SharedTuning* tuning = nullptr);
} // namespace lumenharp::savedstate
