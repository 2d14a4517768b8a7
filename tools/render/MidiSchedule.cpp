#include "MidiSchedule.h"

#include "BoundedInput.h"
#include "RenderError.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::render
{
namespace
{
// Type 2 files hold independent patterns with no common timeline, so they cannot be played as
// one piece.
constexpr int highestPlayableFileType = 1;

// A whole concert's worth of dense MIDI is a few megabytes; a file beyond this is something else.
constexpr size_t largestMidiFileBytes = 64 * 1024 * 1024;

[[noreturn]] void fail(const juce::File& file, const juce::String& problem)
{
    throw RenderFailure(("MIDI file '" + file.getFullPathName() + "' " + problem).toStdString());
}

bool playsEarlier(const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    if (a.getTimeStamp() != b.getTimeStamp())
        return a.getTimeStamp() < b.getTimeStamp();
    return a.isNoteOff() && b.isNoteOn();
}
} // namespace

MidiSchedule scheduleFromSequence(const juce::MidiMessageSequence& secondsStamped, double sampleRate)
{
    std::vector<juce::MidiMessage> messages;
    messages.reserve(static_cast<size_t>(secondsStamped.getNumEvents()));
    for (const auto* holder : secondsStamped)
        messages.push_back(holder->message);

    std::stable_sort(messages.begin(), messages.end(), playsEarlier);

    MidiSchedule schedule;
    for (const auto& message : messages)
    {
        schedule.lastEventSeconds = std::max(schedule.lastEventSeconds, message.getTimeStamp());

        // Tempo, time signature, track names and the like mean nothing to the instrument.
        if (message.isMetaEvent())
            continue;

        schedule.events.push_back({ std::llround(message.getTimeStamp() * sampleRate), message });
    }
    return schedule;
}

MidiSchedule readMidiSchedule(const juce::File& file, double sampleRate)
{
    const auto input = readBoundedInput(file, largestMidiFileBytes);
    switch (input.problem)
    {
        case InputProblem::missing: fail(file, "does not exist");
        case InputProblem::folder: fail(file, "is a folder, not a MIDI file");
        case InputProblem::unreadable: fail(file, "cannot be read");
        case InputProblem::tooLarge:
            fail(file, "is not a MIDI file the renderer plays (larger than "
                           + juce::File::descriptionOfSizeInBytes(static_cast<juce::int64>(largestMidiFileBytes)) + ")");
        case InputProblem::none: break;
    }

    juce::MemoryInputStream stream(input.bytes, false);
    juce::MidiFile midiFile;
    int fileType = 0;
    // No note-offs are invented for notes struck again while sounding: the instrument ends the
    // earlier note itself, and matching them costs time in the square of the notes held at once.
    if (! midiFile.readFrom(stream, false, &fileType) || midiFile.getTimeFormat() == 0)
        fail(file, "is not a valid Standard MIDI File");
    // A negative time format counts frames per second (high byte, negated) and ticks per frame
    // (low byte); either being zero leaves no length to a tick.
    const auto timeFormat = midiFile.getTimeFormat();
    if (timeFormat < 0 && ((timeFormat & 0xff) == 0 || (timeFormat >> 8) == 0))
        fail(file, "is damaged: its header gives a tick no length");
    if (fileType > highestPlayableFileType)
        fail(file, "is a type " + juce::String(fileType) + " MIDI file; only types 0 and 1 can be played");

    midiFile.convertTimestampTicksToSeconds();

    juce::MidiMessageSequence merged;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        merged.addSequence(*midiFile.getTrack(track), 0.0);

    for (const auto* holder : merged)
        if (! std::isfinite(holder->message.getTimeStamp()))
            fail(file, "is damaged: its times cannot be read");

    return scheduleFromSequence(merged, sampleRate);
}
} // namespace lumenharp::render
