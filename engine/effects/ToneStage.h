#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace lumenharp::tone
{
// One value per output channel: the state of a one-pole low-pass.
using FilterState = std::array<float, 2>;

// Low-passes the mix at the brightness cut-off, then re-weighs its band above 1700 Hz by the
// timbre. Channels beyond the first two are left as they are.
void process(juce::AudioBuffer<float>& buffer, FilterState& brightnessState, FilterState& splitState,
             float brightness, float timbre, double sampleRate) noexcept;

// The mix low-pass cut-off in hertz for a brightness at the given rate.
float brightnessCutoffHz(float brightness, double sampleRate) noexcept;
} // namespace lumenharp::tone
