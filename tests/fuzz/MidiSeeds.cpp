// Writes the MIDI fuzz target's large seeds into the folder it is given: files of a few hundred
// kilobytes, in the shapes that once cost the reader the square of their size, which the
// fuzzer would take far too long to grow from the small committed seeds. Made at build time,
// so no large file is committed.

#include "tests/tools/HandMadeMidiFiles.h"

#include <iostream>

int main(int argc, char* argv[])
{
    using namespace lumenharp::test;
    if (argc != 2)
    {
        std::cerr << "usage: lumenharp-fuzz-midi-seeds FOLDER\n";
        return 2;
    }

    const juce::File folder(juce::String::fromUTF8(argv[1]));
    if (! folder.createDirectory())
        return 1;

    // Each about 300 KB: under the target's half-megabyte limit, with room to grow.
    constexpr int tempoChanges = 40000;
    constexpr int tracks = 300;
    constexpr int notesPerTrack = 150;
    constexpr int eventsFarApart = 45000;
    const std::pair<const char*, juce::MemoryBlock> seeds[] {
        { "many-tempo-changes.mid", manyTempoChanges(tempoChanges) },
        { "many-tracks.mid", manyTracksOfNotes(tracks, notesPerTrack) },
        { "events-ages-apart.mid", eventsAgesApart(eventsFarApart) },
    };
    for (const auto& [name, bytes] : seeds)
        if (! folder.getChildFile(name).replaceWithData(bytes.getData(), bytes.getSize()))
            return 1;
    return 0;
}
