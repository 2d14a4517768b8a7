#include "TempoMap.h"

#include <algorithm>

namespace lumenharp::render
{
namespace
{
// The format's tempo before any tempo event: 120 beats per minute.
constexpr double defaultSecondsPerQuarterNote = 0.5;

// A tempo event holds the microseconds of a quarter note in three bytes.
constexpr int tempoDataBytes = 3;
constexpr double microsecondsPerSecond = 1.0e6;
constexpr int tempoMetaType = 0x51;

// The low byte of a frame-counting time format holds the ticks per frame, the high byte the
// frames per second, negated.
constexpr int lowByteMask = 0xff;
constexpr int bitsPerByte = 8;
constexpr int tickCountMask = 0x7fff;
} // namespace

TempoMap::TempoMap(short timeFormat, std::vector<TempoChange> tempoChanges)
    : changes(std::move(tempoChanges)), followsTempo(timeFormat > 0)
{
    if (followsTempo)
    {
        // Tracks each keep their changes in order; a stable sort keeps the file's order at one tick.
        std::stable_sort(changes.begin(), changes.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        ticksPerQuarterNote = static_cast<double>(timeFormat & tickCountMask);
        secondsPerTick = defaultSecondsPerQuarterNote / ticksPerQuarterNote;
    }
    else
    {
        const auto framesPerSecond = -(timeFormat >> bitsPerByte);
        const auto ticksPerFrame = timeFormat & lowByteMask;
        secondsPerTick = 1.0 / (static_cast<double>(framesPerSecond) * static_cast<double>(ticksPerFrame));
        changes.clear();
    }
}

bool TempoMap::givesATickALength(short timeFormat)
{
    // A frame-counting format is negative, so its frames per second are never zero.
    return timeFormat > 0 || (timeFormat < 0 && (timeFormat & lowByteMask) != 0);
}

double TempoMap::secondsAt(juce::uint64 tick)
{
    jassert(tick >= segmentStartTick);

    // A change on the event's own tick does not move the event: the ticks before it are the same.
    while (nextChange < changes.size() && changes[nextChange].tick < tick)
    {
        const auto& change = changes[nextChange++];
        segmentStartSeconds += static_cast<double>(change.tick - segmentStartTick) * secondsPerTick;
        segmentStartTick = change.tick;
        secondsPerTick = change.secondsPerQuarterNote / ticksPerQuarterNote;
    }
    return segmentStartSeconds + static_cast<double>(tick - segmentStartTick) * secondsPerTick;
}

std::optional<double> tempoSecondsPerQuarterNote(const juce::MidiMessage& message)
{
    if (! message.isMetaEvent() || message.getMetaEventType() != tempoMetaType)
        return std::nullopt;

    // The framework's length counts only the bytes held, however long the event claims to be.
    if (message.getMetaEventLength() < tempoDataBytes)
        return std::nullopt;

    const auto* data = message.getMetaEventData();
    juce::uint32 microseconds = 0;
    for (int index = 0; index < tempoDataBytes; ++index)
        microseconds = (microseconds << bitsPerByte) | data[index];
    return static_cast<double>(microseconds) / microsecondsPerSecond;
}
} // namespace lumenharp::render
