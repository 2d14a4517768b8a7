#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp
{
// One decoded recording of a struck bar, with what a voice needs to play it in tune.
struct SampleData
{
    juce::String name;
    juce::AudioBuffer<float> buffer; // always 2 channels: 0 left, 1 right
    double sampleRate = 44100.0;
    int rootNote = 60;
    double rootFrequency = 261.6255653005986; // equal-tempered C4 until a measured pitch is given
};
} // namespace lumenharp
