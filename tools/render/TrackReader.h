#pragma once

#include "MidiFileLayout.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// Reads one track's events in order, one at a time, straight from the file's bytes: so the
// tracks of a file can be merged as they are read, without holding any track whole. Running
// status is followed; a track that ends mid-event ends there, as the framework's reader has it.
namespace lumenharp::render
{
class TrackReader
{
public:
    explicit TrackReader(const TrackBytes& track);

    // Moves to the next event; false once the track has no more.
    bool advance();

    juce::uint64 tick() const { return currentTick; }
    // Stamped with 0; the caller stamps it in seconds.
    const juce::MidiMessage& message() const { return *currentMessage; }

private:
    const juce::uint8* next;
    int remaining;
    juce::uint8 runningStatus = 0;
    juce::uint64 currentTick = 0;
    // Made afresh in place for each event: the framework's move assignment of a MidiMessage
    // loses the storage of a long message it replaces.
    std::optional<juce::MidiMessage> currentMessage;
};
} // namespace lumenharp::render
