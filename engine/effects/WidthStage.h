#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp::width
{
// Mid/side widening of channels 0 and 1: 0 folds to mono, 1 leaves the image, 2 doubles the side.
void process(juce::AudioBuffer<float>& buffer, float stereoSpread) noexcept;
} // namespace lumenharp::width
