/*
 * Walks a track with a cursor and a count of bytes left that move together; each advance decodes a
 * delta time, then one message.
 */
#include "TrackReader.h"

namespace lumenharp::render
{
namespace
{
// Status bytes from 0xF0 up (system exclusive, meta events) do not set the running status.
constexpr juce::uint8 systemMessages = 0xf0;
} // namespace

TrackReader::TrackReader(const TrackBytes& track) : next(track.data), remaining(track.size) {}

bool TrackReader::advance()
{
    if (remaining <= 0)
        return false;

    const auto delta = juce::MidiMessage::readVariableLengthValue(next, remaining);
    if (! delta.isValid())
        return false;
    next += delta.bytesUsed;
    remaining -= delta.bytesUsed;
    // Deltas accumulate: 96 then 48 puts the second event at tick 144.
    currentTick += static_cast<juce::uint64>(delta.value);
    if (remaining <= 0)
        return false;

    int used = 0;
    currentMessage.emplace(next, remaining, used, runningStatus, 0.0);
    if (used <= 0)
        return false;
    next += used;
    remaining -= used;

    const auto status = *currentMessage->getRawData();
    // Status 0x91 masks to 0x90 and is kept for later events that omit theirs; 0xff masks to 0xf0
    // and leaves it unchanged.
    if ((status & systemMessages) != systemMessages)
        runningStatus = status;
    return true;
}
} // namespace lumenharp::render
