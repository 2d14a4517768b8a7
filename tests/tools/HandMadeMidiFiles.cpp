/*
 * Builds MIDI files as raw bytes. A builder appends events to its own stream, each behind a
 * variable-length delta time, and closing it yields a track's contents without a chunk header. The
 * file function then writes the header chunk and puts a type and length before each track. The
 * remaining functions use these steps to make particular files, except that one of them returns
 * only a bare track.
 */
#include "HandMadeMidiFiles.h"

namespace lumenharp::test
{
namespace
{
constexpr juce::uint8 noteOn = 0x90;
constexpr juce::uint8 noteOff = 0x80;
constexpr juce::uint8 c5 = 72;
constexpr juce::uint8 velocity = 100;
constexpr juce::uint8 metaEvent = 0xff;
constexpr juce::uint8 tempoType = 0x51;
constexpr juce::uint8 tempoLength = 3;
constexpr juce::uint8 endOfTrackType = 0x2f;
constexpr int bitsPerByte = 8;
constexpr int bitsPerDeltaByte = 7;
constexpr juce::uint32 deltaByteBits = 0x7f;
constexpr juce::uint8 moreDeltaBytes = 0x80;
constexpr juce::uint32 headerFieldBytes = 6;
constexpr size_t chunkTypeBytes = 4; // "MThd", "MTrk"

// The largest tempo a file can hold: 0xFFFFFF microseconds, nearly 17 seconds, per quarter note.
constexpr juce::uint32 slowestTempo = 0xffffff;
// The largest delta time the format can write in its four bytes.
constexpr juce::uint32 longestDelta = 0x0fffffff;

// Splits the value into groups of seven bits, lowest first, then writes them highest first with
// the top bit set on each but the last: 960 gives 0x40 and 7, written as 0x87 0x40. Zero still
// takes one byte. Four groups hold at most 0x0fffffff, so larger values must not be passed.
void writeDelta(juce::MemoryOutputStream& out, juce::uint32 value)
{
    constexpr int mostDeltaBytes = 4;
    juce::uint8 groups[mostDeltaBytes] {};
    int count = 0;
    do
    {
        groups[count++] = static_cast<juce::uint8>(value & deltaByteBits);
        value >>= bitsPerDeltaByte;
    } while (value != 0);
    while (count-- > 0)
        out.writeByte(static_cast<char>(groups[count] | (count > 0 ? moreDeltaBytes : 0)));
}
} // namespace

TrackBuilder& TrackBuilder::event(juce::uint32 delta, std::initializer_list<juce::uint8> eventBytes)
{
    writeDelta(bytes, delta);
    for (const auto byte : eventBytes)
        bytes.writeByte(static_cast<char>(byte));
    return *this;
}

TrackBuilder& TrackBuilder::tempo(juce::uint32 delta, juce::uint32 microsecondsPerQuarterNote)
{
    // Three bytes, highest first: 500000 is 0x07A120, so 07 A1 20. Bits above the 24th are
    // dropped.
    return event(delta, { metaEvent, tempoType, tempoLength,
                          static_cast<juce::uint8>(microsecondsPerQuarterNote >> (2 * bitsPerByte)),
                          static_cast<juce::uint8>(microsecondsPerQuarterNote >> bitsPerByte),
                          static_cast<juce::uint8>(microsecondsPerQuarterNote) });
}

juce::MemoryBlock TrackBuilder::finished(juce::uint32 delta)
{
    // The event joins the builder's own stream, so a second call would add a second end of track.
    event(delta, { metaEvent, endOfTrackType, 0 });
    return bytes.getMemoryBlock();
}

juce::MemoryBlock standardMidiFile(const MidiFileShape& shape, const std::vector<juce::MemoryBlock>& tracks)
{
    juce::MemoryOutputStream out;
    out.write("MThd", chunkTypeBytes);
    // The declared length counts the padding too, so a reader can skip to the first track.
    out.writeIntBigEndian(static_cast<int>(headerFieldBytes + shape.extraHeaderBytes));
    out.writeShortBigEndian(static_cast<short>(shape.fileType));
    out.writeShortBigEndian(static_cast<short>(tracks.size()));
    out.writeShortBigEndian(static_cast<short>(shape.ticksPerQuarterNote));
    for (juce::uint32 extra = 0; extra < shape.extraHeaderBytes; ++extra)
        out.writeByte(0);
    for (const auto& track : tracks)
    {
        out.write("MTrk", chunkTypeBytes);
        out.writeIntBigEndian(static_cast<int>(track.getSize()));
        out << track;
    }
    out << shape.trailingBytes;
    return out.getMemoryBlock();
}

juce::MemoryBlock oneNoteTrack()
{
    constexpr juce::uint32 quarterNote = 960;
    return TrackBuilder().event(0, { noteOn, c5, velocity }).event(quarterNote, { noteOff, c5, 0 }).finished();
}

juce::MemoryBlock manyTempoChanges(int changes)
{
    constexpr juce::uint32 millisecondPerQuarterNote = 1000;
    TrackBuilder track;
    for (int change = 0; change < changes; ++change)
        track.tempo(1, millisecondPerQuarterNote);
    track.event(1, { noteOn, c5, velocity }).event(1, { noteOff, c5, 0 });
    return standardMidiFile({}, { track.finished() });
}

juce::MemoryBlock manyTracksOfNotes(int tracks, int notesPerTrack)
{
    // Short notes over the thirteen bars, a tick apart: the whole file lasts about a second.
    constexpr int ticksPerQuarterNote = 960;
    constexpr juce::uint8 lowestBar = 60;
    constexpr int barsSpan = 22;
    std::vector<juce::MemoryBlock> chunks;
    for (int track = 0; track < tracks; ++track)
    {
        TrackBuilder builder;
        for (int note = 0; note < notesPerTrack; ++note)
        {
            const auto key = static_cast<juce::uint8>(lowestBar + (track + note) % barsSpan);
            // The second event has no status byte: it runs on from the note-on, and velocity 0
            // makes it a note-off at the same tick.
            builder.event(note == 0 ? 0 : 1, { noteOn, key, velocity }).event(0, { key, 0 });
        }
        chunks.push_back(builder.finished());
    }
    MidiFileShape shape;
    shape.ticksPerQuarterNote = ticksPerQuarterNote;
    return standardMidiFile(shape, chunks);
}

juce::MemoryBlock eventsAgesApart(int events)
{
    TrackBuilder track;
    track.tempo(0, slowestTempo);
    // A full status byte is needed here, after the meta event, for the two-byte events below to
    // run on from.
    track.event(0, { noteOn, c5, velocity });
    for (int event = 0; event < events; ++event)
        track.event(longestDelta, { c5, velocity });
    MidiFileShape shape;
    // With one tick to the quarter note, each delta of 268435455 ticks at 16.78 seconds lasts
    // about 143 years, for six bytes of file.
    shape.ticksPerQuarterNote = 1;
    return standardMidiFile(shape, { track.finished() });
}
} // namespace lumenharp::test
