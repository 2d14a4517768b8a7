#pragma once

#include "MidiSchedule.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Drives a processor as a host would, block after block, faster than real time.
namespace lumenharp::render
{
struct RenderPlan
{
    double sampleRate;
    int blockSize;          // the largest block; the last one is as short as the length needs
    juce::int64 totalFrames;
};

// Prepares the processor, plays the schedule with every event at its exact sample within its
// block, and hands each rendered block to writeBlock; afterBlock then learns how many frames are
// done (and may throw to stop the render). Events at or past the end are not played.
void renderOffline(juce::AudioProcessor& processor, const MidiSchedule& schedule, const RenderPlan& plan,
                   const std::function<void(const juce::AudioBuffer<float>&)>& writeBlock,
                   const std::function<void(juce::int64 framesDone)>& afterBlock);
} // namespace lumenharp::render
