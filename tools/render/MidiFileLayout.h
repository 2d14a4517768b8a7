#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The outline of a Standard MIDI File: its header and where each track's events lie, read
// without looking at the events. Two quirks of files from real sequencers are read as they mean
// it: a header chunk longer than its six bytes (the rest is skipped), and bytes after the last
// track (ignored). Chunks of unknown types between the tracks are skipped, as the format asks.
namespace lumenharp::render
{
struct TrackBytes
{
    const juce::uint8* data;
    int size;
};

struct MidiFileLayout
{
    int fileType = 0;
    // Positive: ticks per quarter note. Negative: frames per second (high byte, negated) and
    // ticks per frame (low byte).
    short timeFormat = 0;
    std::vector<TrackBytes> tracks; // pointing into the bytes given to readMidiFileLayout
};

// Nothing when the bytes are not a Standard MIDI File: no header, a type above 2, a type 0 file
// with other than one track, a time format of 0, or a track that ends before its chunk does.
std::optional<MidiFileLayout> readMidiFileLayout(const juce::MemoryBlock& bytes);
} // namespace lumenharp::render
