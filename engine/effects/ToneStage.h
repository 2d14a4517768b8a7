#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace lumenharp::tone
{
// One value per output channel: the state of a one-pole low-pass.
using FilterState = std::array<float, 2>;

// What a moved control does to the tone: brightness (the exponent of the cut-off, so a glide in
// log-frequency) and the upper band's weight glide in a straight line over 20 ms, sample by
// sample. Held, they are exactly the values the formulas give.
struct Glide
{
    juce::SmoothedValue<float> brightness, upperWeight;
};

// Sets the glides' length for the rate; settle() then puts them at their targets.
void prepare(Glide& glide, double sampleRate) noexcept;
void settle(Glide& glide, float brightness, float timbre) noexcept;

// Low-passes the mix at the brightness cut-off, then re-weighs its band above 1700 Hz by the
// timbre, gliding from the values of the last block to these. Channels beyond the first two are
// left as they are.
void process(juce::AudioBuffer<float>& buffer, FilterState& brightnessState, FilterState& splitState, Glide& glide,
             float brightness, float timbre, double sampleRate) noexcept;

// The mix low-pass cut-off in hertz for a brightness at the given rate.
float brightnessCutoffHz(float brightness, double sampleRate) noexcept;

// The weight of the band above the split for a timbre: 0.45 to 1.95.
float upperWeightFor(float timbre) noexcept;
} // namespace lumenharp::tone
