#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

// Turns a file's ticks into seconds in one pass: the ticks are asked for in rising order, and
// the map walks forward through the tempo changes as they go by, so a file's whole conversion
// costs its events plus its tempo changes, however many of either there are.
namespace lumenharp::render
{
struct TempoChange
{
    juce::uint64 tick;
    double secondsPerQuarterNote;
};

class TempoMap
{
public:
    // The changes in the order the file holds them: a track's own in order, the tracks one
    // after another. At one tick the last change wins. Without a change the tempo is 120
    // beats per minute. A time format counting frames ignores the tempo.
    TempoMap(short timeFormat, std::vector<TempoChange> changes);

    // False for a time format whose tick has no length: no ticks to a quarter note, or a
    // frame-counting one with no ticks to a frame.
    static bool givesATickALength(short timeFormat);

    // Ticks must not fall from one call to the next.
    double secondsAt(juce::uint64 tick);

private:
    std::vector<TempoChange> changes;
    size_t nextChange = 0;
    double ticksPerQuarterNote = 0.0;
    double secondsPerTick = 0.0;
    juce::uint64 segmentStartTick = 0;
    double segmentStartSeconds = 0.0;
    bool followsTempo = false;
};

// The tempo a meta event sets, if it is a tempo event with its three bytes.
std::optional<double> tempoSecondsPerQuarterNote(const juce::MidiMessage& message);
} // namespace lumenharp::render
