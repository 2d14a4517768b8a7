#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Standard MIDI Files written byte by byte, for the shapes the framework's writer never makes:
// huge ones, a header longer than six bytes, bytes after the last track.
namespace lumenharp::test
{
class TrackBuilder
{
public:
    // One event after `delta` ticks; a status byte below 0x80 continues the running status.
    TrackBuilder& event(juce::uint32 delta, std::initializer_list<juce::uint8> bytes);
    TrackBuilder& tempo(juce::uint32 delta, juce::uint32 microsecondsPerQuarterNote);
    // Closes the track with its end-of-track event.
    juce::MemoryBlock finished(juce::uint32 delta = 0);

private:
    juce::MemoryOutputStream bytes;
};

struct MidiFileShape
{
    int fileType = 1;
    int ticksPerQuarterNote = 960;
    juce::uint32 extraHeaderBytes = 0;  // a header chunk longer than its six bytes
    juce::MemoryBlock trailingBytes;    // after the last track
};

juce::MemoryBlock standardMidiFile(const MidiFileShape& shape, const std::vector<juce::MemoryBlock>& tracks);

// One note, C5 from tick 0 to one quarter note on, at 120 beats per minute.
juce::MemoryBlock oneNoteTrack();

// A tempo map of many changes one tick apart, each a millisecond per quarter note so the whole
// map lasts a moment, and a note after it.
juce::MemoryBlock manyTempoChanges(int changes);

// Many tracks of many short notes, each track the same ticks: the merge of tracks at its worst.
juce::MemoryBlock manyTracksOfNotes(int tracks, int notesPerTrack);

// One tick per quarter note at the slowest tempo, and events as many of the longest delta
// times apart: a file a few hundred kilobytes long whose last event is millions of years away.
juce::MemoryBlock eventsAgesApart(int events);
} // namespace lumenharp::test
