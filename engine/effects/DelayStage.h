#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lumenharp::delay
{
// The read point's delay in samples, slewed in a straight line over the glide.
using DelaySmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// What a moved delay time does to the echo beside the slewing read point: a move too large to
// slew cross-fades from the read point where it is to a second one at the new delay, and the echo's
// level glides in and out instead of switching at 1 ms. Held, the echo is the plain ping-pong.
struct Motion
{
    juce::SmoothedValue<float> echoLevel;
    int slewLength = 0;     // the read point's glide in samples
    int crossFadeLength = 1;
    int crossFadeLeft = 0;  // samples until the second read point takes over; 0 while none runs
    float crossFadeDelay = 1.0f; // the second read point's delay in samples
};

// The delay-line length for a sample rate: 1.25 s, but at least 2 samples.
int lineLengthFor(double sampleRate) noexcept;

// The glide length of the read point in samples: 35 ms.
int glideLengthFor(double sampleRate) noexcept;

// The delay in samples that a delay time asks for on lines of `lineLength`, and the echo's level.
struct Setting
{
    float delaySamples;
    float echoLevel;
};
Setting settingFor(float delayTimeMs, double sampleRate, int lineLength) noexcept;

// The delay the echo is on its way to: the cross-fade's, or else the read point's.
float heading(const DelaySmoother& delaySamples, const Motion& motion) noexcept;

// Sets the glides' lengths for the rate; settle() then puts the read point and the echo level at
// the delay time's, with no cross-fade running.
void prepare(DelaySmoother& delaySamples, Motion& motion, double sampleRate) noexcept;
void settle(DelaySmoother& delaySamples, Motion& motion, float delayTimeMs, double sampleRate,
            int lineLength) noexcept;

// Ping-pong echo on channels 0 and 1: each line is fed with its own side plus the other side's
// echo, so echoes alternate sides. A delay time below 1 ms mutes the echo but keeps the lines
// running. Both lines must hold the same, non-zero number of samples.
void process(juce::AudioBuffer<float>& buffer, std::vector<float>& left, std::vector<float>& right,
             int& writePosition, DelaySmoother& delaySamples, Motion& motion, float delayTimeMs,
             double sampleRate) noexcept;
} // namespace lumenharp::delay
