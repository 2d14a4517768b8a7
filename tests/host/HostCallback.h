#pragma once

#include "tests/host/OutputCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

namespace lumenharp::host
{
// Drives a hosted instance block by block, as a host's audio callback does: the audio buffer
// and the MIDI buffer are allocated once, up front, and MIDI events are queued for the next
// block. Every block's output goes into the output check; heap allocations inside processBlock
// are counted for every block but the first since construction or the last restart.
class HostCallback
{
public:
    HostCallback(juce::AudioPluginInstance& instance, int maximumBlockSize);

    // Queued for the next block, at the given sample of it.
    void noteOn(int note, float velocity, int sampleInBlock = 0);
    void noteOff(int note, int sampleInBlock = 0);

    // One block of numSamples, at most the maximum given at construction (which may exceed what
    // the instance was prepared for, to test what happens then).
    void process(int numSamples);

    // Renders numSamples in blocks of blockSize (the last may be shorter) and returns the mid
    // signal (left plus right, halved) of what was rendered.
    std::vector<float> renderMid(int numSamples, int blockSize);

    // The next block counts as a first block again: used after the host prepares anew.
    void restartAllocationCount();

    const OutputCheck& output() const { return check; }
    // The check so far, leaving an empty one for the blocks to come.
    OutputCheck takeOutput();
    std::int64_t allocationsAfterFirstBlock() const { return allocations; }

private:
    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    OutputCheck check;
    std::int64_t allocations = 0;
    bool nextBlockIsFirst = true;
};
} // namespace lumenharp::host
