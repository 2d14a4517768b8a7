#include "plugin/HeldMidi.h"

namespace lumenharp
{
namespace
{
// Bytes for about nine hundred three-byte events (each takes nine with its time and size), the
// size the framework's LV2 client gives its own block's MIDI. The released buffer holds those
// and the next block's events.
constexpr int heldBytes = 8192;
constexpr int releasedBytes = 2 * heldBytes;
} // namespace

void HeldMidi::reserve()
{
    held.ensureSize(heldBytes);
    released.ensureSize(releasedBytes);
}

void HeldMidi::hold(const juce::MidiBuffer& midi, int fromSample)
{
    for (auto event = midi.findNextSamplePosition(fromSample); event != midi.cend(); ++event)
    {
        const auto metadata = *event;
        held.addEvent(metadata.data, metadata.numBytes, 0);
    }
}

juce::MidiBuffer& HeldMidi::releaseAheadOf(const juce::MidiBuffer& midi)
{
    released.clear();
    released.addEvents(held, 0, -1, 0);
    released.addEvents(midi, 0, -1, 0);
    held.clear();
    return released;
}
} // namespace lumenharp
