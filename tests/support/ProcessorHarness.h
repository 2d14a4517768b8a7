#pragma once

#include "plugin/LumenharpAudioProcessor.h"

#include <vector>

namespace lumenharp::testing
{
// Sets a parameter as a host does: through its normalised value, so that the range limit and
// the interval apply.
void setPlainValue(LumenharpAudioProcessor& processor, const char* identifier, float plainValue);
float plainValue(LumenharpAudioProcessor& processor, const char* identifier);

// Renders `seconds` of audio in blocks of `blockSize`, with a note-on of `note` at the first
// sample (and nothing else), after silencing every voice. Returns the left and right channels.
struct Rendered
{
    std::vector<float> left, right;
};
Rendered renderNote(LumenharpAudioProcessor& processor, int note, float velocity, double sampleRate,
                    int blockSize, double seconds);
} // namespace lumenharp::testing
