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
    { 0.00, 60, 56, 0.60 },
    { 0.25, 64, 64, 0.85 },
    { 0.50, 67, 72, 1.10 },
    { 0.75, 71, 80, 1.35 },
    { 1.00, 74, 88, 1.60 },
    { 1.25, 78, 96, 1.85 },
    { 1.50, 81, 108, 2.10 },
    // ... and down through the bars the climb skipped, fading.
    { 1.75, 79, 96, 2.35 },
    { 2.00, 76, 88, 2.60 },
    { 2.25, 72, 80, 2.85 },
    { 2.50, 69, 72, 3.10 },
    { 2.75, 66, 64, 3.35 },
    { 3.00, 62, 58, 3.60 },

    // G major.
    { 3.50, 67, 84, 4.40 },
    { 3.50, 71, 80, 4.40 },
    { 3.50, 74, 80, 4.40 },
    { 3.50, 79, 88, 4.40 },

    // D major over F sharp, softer.
    { 4.50, 66, 72, 5.40 },
    { 4.50, 69, 70, 5.40 },
    { 4.50, 74, 70, 5.40 },
    { 4.50, 78, 78, 5.40 },

    // A minor, the loudest chord.
    { 5.50, 69, 90, 6.40 },
    { 5.50, 72, 86, 6.40 },
    { 5.50, 76, 86, 6.40 },
    { 5.50, 81, 96, 6.40 },

    // C with a raised fourth, rolled up from the bottom 30 ms a bar and held to the end.
    { 6.50, 60, 100, 8.00 },
    { 6.53, 64, 94, 8.00 },
    { 6.56, 67, 94, 8.00 },
    { 6.59, 71, 96, 8.00 },
    { 6.62, 78, 104, 8.00 },

    // A quiet echo of the top of the run over the held chord.
    { 6.90, 79, 60, 7.20 },
    { 7.20, 81, 66, 7.50 },
    { 7.50, 76, 48, 8.00 },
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
