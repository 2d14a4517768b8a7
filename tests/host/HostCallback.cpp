#include "tests/host/HostCallback.h"

#include "tests/host/AllocationCounter.h"

#include <stdexcept>

namespace lumenharp::host
{
namespace
{
// The instrument plays MIDI channel 1 (it listens on every channel).
constexpr int midiChannel = 1;
// Room for far more events than any block here carries, as a host's MIDI buffer has, so that
// queuing events never allocates.
constexpr size_t midiBufferBytes = 16384;
} // namespace

HostCallback::HostCallback(juce::AudioPluginInstance& instance, int maximumBlockSize)
    : plugin(instance),
      buffer(std::max(instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), maximumBlockSize)
{
    midi.ensureSize(midiBufferBytes);
}

void HostCallback::noteOn(int note, float velocity, int sampleInBlock)
{
    midi.addEvent(juce::MidiMessage::noteOn(midiChannel, note, velocity), sampleInBlock);
}

void HostCallback::noteOff(int note, int sampleInBlock)
{
    midi.addEvent(juce::MidiMessage::noteOff(midiChannel, note), sampleInBlock);
}

void HostCallback::process(int numSamples)
{
    if (numSamples > buffer.getNumSamples())
        throw std::invalid_argument("block longer than the host callback's buffer");

    // A view of the first numSamples of the preallocated buffer: no allocation.
    juce::AudioBuffer<float> block(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    {
        // Hosts hold the instance's callback lock while it processes; the framework's LV2 host
        // takes it to restore a state while audio runs.
        const juce::ScopedLock lock(plugin.getCallbackLock());
        const ScopedAllocationCounting counting;
        plugin.processBlock(block, midi);
        if (! nextBlockIsFirst)
            allocations += counting.count();
    }
    nextBlockIsFirst = false;
    midi.clear();
    check.add(block);
}

std::vector<float> HostCallback::renderMid(int numSamples, int blockSize)
{
    std::vector<float> mid;
    mid.reserve(static_cast<size_t>(numSamples));

    for (int done = 0; done < numSamples; done += blockSize)
    {
        const auto n = std::min(blockSize, numSamples - done);
        process(n);
        for (int i = 0; i < n; ++i)
            mid.push_back(0.5f * (buffer.getSample(0, i) + buffer.getSample(1, i)));
    }
    return mid;
}

OutputCheck HostCallback::takeOutput()
{
    const auto taken = check;
    check = {};
    return taken;
}

void HostCallback::restartAllocationCount()
{
    nextBlockIsFirst = true;
}
} // namespace lumenharp::host
