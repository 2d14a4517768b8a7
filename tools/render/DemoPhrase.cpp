#include "DemoPhrase.h"

#include <array>

namespace lumenharp::render
{
namespace
{
struct DemoNote
{
    double startSeconds;
    int note;
    int velocity;
    double endSeconds;
};

constexpr int channel = 1;

// The run moves in sixteenths at 60 beats per minute (a step of 0.25 s), each bar held for
// 0.6 s so that neighbours overlap as a player's would. The middle chords last 0.9 s, a little
// under a beat; everything is released by the phrase's end at 8 s.
constexpr std::array<DemoNote, 33> phrase { {
    // Up in thirds from C4 to A5 with a crescendo ...
    { 0.00, 60, 66, 0.60 },
    { 0.25, 64, 75, 0.85 },
    { 0.50, 67, 85, 1.10 },
    { 0.75, 71, 94, 1.35 },
    { 1.00, 74, 103, 1.60 },
    { 1.25, 78, 113, 1.85 },
    { 1.50, 81, 127, 2.10 },
    // ... and down through the bars the climb skipped, fading.
    { 1.75, 79, 113, 2.35 },
    { 2.00, 76, 103, 2.60 },
    { 2.25, 72, 94, 2.85 },
    { 2.50, 69, 85, 3.10 },
    { 2.75, 66, 75, 3.35 },
    { 3.00, 62, 68, 3.60 },

    // G major.
    { 3.50, 67, 99, 4.40 },
    { 3.50, 71, 94, 4.40 },
    { 3.50, 74, 94, 4.40 },
    { 3.50, 79, 103, 4.40 },

    // D major over F sharp, softer.
    { 4.50, 66, 85, 5.40 },
    { 4.50, 69, 82, 5.40 },
    { 4.50, 74, 82, 5.40 },
    { 4.50, 78, 92, 5.40 },

    // A minor, the loudest chord.
    { 5.50, 69, 106, 6.40 },
    { 5.50, 72, 101, 6.40 },
    { 5.50, 76, 101, 6.40 },
    { 5.50, 81, 113, 6.40 },

    // C with a raised fourth, rolled up from the bottom 30 ms a bar and held to the end.
    { 6.50, 60, 118, 8.00 },
    { 6.53, 64, 111, 8.00 },
    { 6.56, 67, 111, 8.00 },
    { 6.59, 71, 113, 8.00 },
    { 6.62, 78, 122, 8.00 },

    // A quiet echo of the top of the run over the held chord.
    { 6.90, 79, 71, 7.20 },
    { 7.20, 81, 78, 7.50 },
    { 7.50, 76, 56, 8.00 },
} };
} // namespace

juce::MidiMessageSequence makeDemoPhrase()
{
    juce::MidiMessageSequence sequence;
    for (const auto& note : phrase)
    {
        sequence.addEvent(juce::MidiMessage::noteOn(channel, note.note, static_cast<juce::uint8>(note.velocity)),
                          note.startSeconds);
        sequence.addEvent(juce::MidiMessage::noteOff(channel, note.note), note.endSeconds);
    }
    return sequence;
}
} // namespace lumenharp::render
