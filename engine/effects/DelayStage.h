#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lumenharp::delay
{
using DelaySmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// The delay-line length for a sample rate: 1.25 s, but at least 2 samples.
int lineLengthFor(double sampleRate) noexcept;

// The glide length of the read point in samples: 35 ms.
int glideLengthFor(double sampleRate) noexcept;

// Ping-pong echo on channels 0 and 1: each line is fed with its own side plus the other side's
// echo, so echoes alternate sides. A delay time below 1 ms mutes the echo but keeps the lines
// running. Both lines must hold the same, non-zero number of samples.
void process(juce::AudioBuffer<float>& buffer, std::vector<float>& left, std::vector<float>& right,
             int& writePosition, DelaySmoother& delaySamples, float delayTimeMs, double sampleRate) noexcept;
} // namespace lumenharp::delay
