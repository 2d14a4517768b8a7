#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp::output
{
// The output gain, gliding over 20 ms to a moved dynamics in equal steps of decibels.
using Glide = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative>;

// The output gain for a dynamics value, as a linear factor (-5 dB to -1.5 dB).
float gainFor(float dynamics) noexcept;

// Sets the glide's length for the rate; settle() then puts it at its target.
void prepare(Glide& gain, double sampleRate) noexcept;
void settle(Glide& gain, float dynamics) noexcept;

// Output gain and soft saturation on every channel; no sample leaves above 0.94 in magnitude.
void process(juce::AudioBuffer<float>& buffer, Glide& gain, float dynamics) noexcept;
} // namespace lumenharp::output
