#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp::width
{
// The side gain, gliding in a straight line over 20 ms to a moved stereo spread.
using Glide = juce::SmoothedValue<float>;

// Sets the glide's length for the rate; settle() then puts it at its target.
void prepare(Glide& sideGain, double sampleRate) noexcept;
void settle(Glide& sideGain, float stereoSpread) noexcept;

// Mid/side widening of channels 0 and 1: 0 folds to mono, 1 leaves the image, 2 doubles the side.
void process(juce::AudioBuffer<float>& buffer, Glide& sideGain, float stereoSpread) noexcept;
} // namespace lumenharp::width
