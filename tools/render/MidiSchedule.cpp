#include "MidiSchedule.h"

#include "BoundedInput.h"
#include "Interruption.h"
#include "MidiFileLayout.h"
#include "RenderError.h"
#include "TempoMap.h"
#include "TrackReader.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace lumenharp::render
{
namespace
{
// Type 2 files hold independent patterns with no common timeline, so they cannot be played as
// one piece.
constexpr int highestPlayableFileType = 1;

// A whole concert's worth of dense MIDI is a few megabytes; a file beyond this is something else.
constexpr size_t largestMidiFileBytes = 64 * 1024 * 1024;

// Events read between two looks at the signals: a few microseconds' work each, so a stop
// request is seen at once even in the largest file.
constexpr size_t eventsBetweenSignalChecks = 16 * 1024;

// Later than any render may last (a day at the highest rate is 3.3e10 frames), and well inside
// a 64-bit integer: an event past it is stamped here, and the render is refused as too long.
constexpr double latestSample = 4.0e18;

[[noreturn]] void fail(const juce::File& file, const juce::String& problem)
{
    throw RenderFailure(("MIDI file '" + file.getFullPathName() + "' " + problem).toStdString());
}

juce::int64 sampleAt(double seconds, double sampleRate)
{
    return std::llround(std::min(seconds * sampleRate, latestSample));
}

void lookAtSignalsNowAndThen(size_t eventsDone)
{
    if (eventsDone % eventsBetweenSignalChecks == 0)
        stopIfInterrupted();
}

bool isNoteOff(const ScheduledEvent& event)
{
    return event.message.isNoteOff();
}

// The note-offs of one run of events to the front, the others after them, each in its order.
// Events are copied, never moved: the framework's move assignment of a MidiMessage loses the
// storage of a long message (a system exclusive one) that it replaces.
void partitionRun(std::vector<ScheduledEvent>::iterator run, std::vector<ScheduledEvent>::iterator runEnd)
{
    std::vector<ScheduledEvent> noteOffs;
    std::copy_if(run, runEnd, std::back_inserter(noteOffs), isNoteOff);

    auto write = runEnd;
    for (auto read = runEnd; read != run;)
    {
        --read;
        if (! isNoteOff(*read) && --write != read)
            *write = *read;
    }
    std::copy(noteOffs.begin(), noteOffs.end(), run);
}

// Events at one time keep their order, except that note-offs go first, so that a note struck
// again at the tick its earlier sounding ends is not silenced by that end. Events are in time
// order already; each run at one time is partitioned on its own, which costs the events once,
// and only a run that needs it borrows room for its note-offs.
void putNoteOffsFirst(std::vector<ScheduledEvent>& events)
{
    for (auto run = events.begin(); run != events.end();)
    {
        const auto time = run->message.getTimeStamp();
        const auto runEnd = std::find_if(run, events.end(),
                                         [time](const ScheduledEvent& event) { return event.message.getTimeStamp() != time; });
        if (! std::is_partitioned(run, runEnd, isNoteOff))
            partitionRun(run, runEnd);
        run = runEnd;
    }
}

struct FileSurvey
{
    std::vector<TempoChange> tempoChanges;
    size_t eventsKept = 0;
};

// A first pass over every track: the tempo map, and how many events the schedule will hold, so
// that it is allocated once at its final size.
FileSurvey surveyTracks(const MidiFileLayout& layout)
{
    FileSurvey survey;
    size_t eventsRead = 0;
    for (const auto& track : layout.tracks)
    {
        for (TrackReader reader(track); reader.advance();)
        {
            lookAtSignalsNowAndThen(++eventsRead);
            if (! reader.message().isMetaEvent())
                ++survey.eventsKept;
            else if (const auto tempo = tempoSecondsPerQuarterNote(reader.message()))
                survey.tempoChanges.push_back({ reader.tick(), *tempo });
        }
    }
    return survey;
}

// The tracks merged in time order as they are read: the reader with the earliest next event
// plays next, and at one tick the earlier track goes first, as the file lists them.
MidiSchedule mergeTracks(const MidiFileLayout& layout, const FileSurvey& survey, TempoMap& tempoMap,
                         double sampleRate)
{
    struct Pending
    {
        juce::uint64 tick;
        size_t track;
        bool operator>(const Pending& other) const
        {
            return tick != other.tick ? tick > other.tick : track > other.track;
        }
    };

    std::vector<TrackReader> readers(layout.tracks.begin(), layout.tracks.end());
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> next;
    for (size_t track = 0; track < readers.size(); ++track)
        if (readers[track].advance())
            next.push({ readers[track].tick(), track });

    MidiSchedule schedule;
    schedule.events.reserve(survey.eventsKept);
    for (size_t eventsRead = 1; ! next.empty(); ++eventsRead)
    {
        lookAtSignalsNowAndThen(eventsRead);
        const auto track = next.top().track;
        next.pop();
        auto& reader = readers[track];

        const auto seconds = tempoMap.secondsAt(reader.tick());
        schedule.lastEventSeconds = std::max(schedule.lastEventSeconds, seconds);

        // Tempo, time signature, track names and the like mean nothing to the instrument.
        if (! reader.message().isMetaEvent())
        {
            schedule.events.push_back({ sampleAt(seconds, sampleRate), reader.message() });
            schedule.events.back().message.setTimeStamp(seconds);
        }

        if (reader.advance())
            next.push({ reader.tick(), track });
    }

    putNoteOffsFirst(schedule.events);
    return schedule;
}
} // namespace

MidiSchedule scheduleFromSequence(const juce::MidiMessageSequence& secondsStamped, double sampleRate)
{
    // The events are put in order through pointers, since sorting moves what it sorts.
    std::vector<const juce::MidiMessage*> inOrder;
    for (const auto* holder : secondsStamped)
        inOrder.push_back(&holder->message);
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const juce::MidiMessage* a, const juce::MidiMessage* b) {
        return a->getTimeStamp() < b->getTimeStamp();
    });

    MidiSchedule schedule;
    for (const auto* message : inOrder)
    {
        schedule.lastEventSeconds = std::max(schedule.lastEventSeconds, message->getTimeStamp());
        if (! message->isMetaEvent())
            schedule.events.push_back({ sampleAt(message->getTimeStamp(), sampleRate), *message });
    }
    putNoteOffsFirst(schedule.events);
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

    const auto layout = readMidiFileLayout(input.bytes);
    if (! layout)
        fail(file, "is not a valid Standard MIDI File");
    const auto timeFormat = layout->timeFormat;
    if (! TempoMap::givesATickALength(timeFormat))
        fail(file, "is damaged: its header gives a tick no length");
    if (layout->fileType > highestPlayableFileType)
        fail(file, "is a type " + juce::String(layout->fileType) + " MIDI file; only types 0 and 1 can be played");

    // No note-offs are invented for notes struck again while sounding: the instrument ends the
    // earlier note itself. Each track is read twice straight from the file's bytes, and nothing
    // but the kept events is held.
    const auto survey = surveyTracks(*layout);
    TempoMap tempoMap(timeFormat, survey.tempoChanges);
    return mergeTracks(*layout, survey, tempoMap, sampleRate);
}
} // namespace lumenharp::render
