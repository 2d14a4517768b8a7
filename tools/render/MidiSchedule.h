#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// The music to play as one time-ordered list of events stamped with the sample they fall on.
namespace lumenharp::render
{
struct ScheduledEvent
{
    juce::int64 sample; // from the start of the render
    juce::MidiMessage message;
};

struct MidiSchedule
{
    std::vector<ScheduledEvent> events; // ordered by sample; meta events are left out
    double lastEventSeconds = 0.0;      // meta events included, so a closing rest is kept
};

// From a sequence stamped in seconds. Events at the same time keep their order, except that a
// note-off goes before a note-on, so a repeated note is not silenced by the end of the one before.
MidiSchedule scheduleFromSequence(const juce::MidiMessageSequence& secondsStamped, double sampleRate);

// Reads a type 0 or type 1 Standard MIDI File, follows its tempo map and merges its tracks, in
// time and memory in proportion to the file, however its events are spread over tracks and
// tempo changes. Throws RenderFailure when the file is missing, unreadable or not such a file,
// and RenderInterrupted as soon as a signal arrives.
MidiSchedule readMidiSchedule(const juce::File& file, double sampleRate);
} // namespace lumenharp::render
