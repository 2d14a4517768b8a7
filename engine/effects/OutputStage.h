#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp::output
{
// The output gain for a dynamics value, as a linear factor (-5 dB to -1.5 dB).
float gainFor(float dynamics) noexcept;

// Output gain and soft saturation on every channel; no sample leaves above 0.94 in magnitude.
void process(juce::AudioBuffer<float>& buffer, float dynamics) noexcept;
} // namespace lumenharp::output
