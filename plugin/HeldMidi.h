#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// MIDI that arrived where no sample could play it: in a block of no samples (VST3 hosts deliver
// events and parameter changes that way), or past the part of an over-long block that the
// instrument could render. It waits, in order, for the start of the next block that has samples.
// The storage is reserved before audio runs, so the audio thread holds and releases events
// without allocating (a host that sends more than fits still has every event kept: the buffers
// then grow, as the framework's own MIDI buffers do).
namespace lumenharp
{
class HeldMidi
{
public:
    // Off the audio thread, before processing: room for the events of a busy block.
    void reserve();

    bool isEmpty() const noexcept { return held.isEmpty(); }

    // Keeps the events of `midi` from `fromSample` on (all of them from 0), after any already held.
    void hold(const juce::MidiBuffer& midi, int fromSample);

    // The held events at sample 0, ahead of a block's own (so that a note held from before comes
    // before a release of it in the block), followed by that block's events; the hold is emptied.
    // The result lives until the next call.
    juce::MidiBuffer& releaseAheadOf(const juce::MidiBuffer& midi);

private:
    juce::MidiBuffer held;
    juce::MidiBuffer released;
};
} // namespace lumenharp
