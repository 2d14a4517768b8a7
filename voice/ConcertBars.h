#pragma once

#include "barmodel/RecordedBars.h"

#include <array>
#include <cmath>
#include <string>

namespace lumenharp
{
// The concert range: a bar on every semitone from C2 to C7, the five octaves a concert marimba
// spans. The 13 recorded bars are among them as they are; the others are made by the bar model
// (barmodel/) in tune with equal temperament, the first time a player chooses the range.
// Standard C++ only, like the recorded bars' table, so the model can read it without the
// framework.
inline constexpr int lowestConcertNote = 36;  // C2
inline constexpr int highestConcertNote = 96; // C7
inline constexpr int numConcertBars = highestConcertNote - lowestConcertNote + 1;

struct ConcertBar
{
    std::string name;     // "C2", "C#2", ... as the recorded bars are named
    std::string fileName; // "C2.wav", "Cs2.wav", ... ("s" for sharp), where the tool writes it
    int rootNote;
    double rootFrequency; // the recorded bar's measured pitch, or the note's equal-tempered pitch
    int recordedIndex;    // the bar's index in recordedBars, or -1 for a bar the model makes
};

namespace concertbarsdetail
{
inline constexpr std::array<const char*, 12> pitchNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
inline constexpr std::array<const char*, 12> fileStems { "C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B" };
inline constexpr int semitonesPerOctave = 12;
inline constexpr int octaveOfNoteZero = -1; // MIDI note 60 is C4
inline constexpr int a4Note = 69;
inline constexpr double a4Hz = 440.0;

inline ConcertBar barOn(int note)
{
    const auto pitchClass = static_cast<std::size_t>(note % semitonesPerOctave);
    const auto octave = std::to_string(note / semitonesPerOctave + octaveOfNoteZero);
    ConcertBar bar { std::string(pitchNames[pitchClass]) + octave, std::string(fileStems[pitchClass]) + octave + ".wav",
                     note, a4Hz * std::exp2((note - a4Note) / static_cast<double>(semitonesPerOctave)), -1 };
    for (std::size_t i = 0; i < recordedBars.size(); ++i)
        if (recordedBars[i].rootNote == note)
        {
            bar.rootFrequency = recordedBars[i].rootFrequency;
            bar.recordedIndex = static_cast<int>(i);
        }
    return bar;
}
} // namespace concertbarsdetail

// Every bar of the concert range, in ascending note order.
inline const std::array<ConcertBar, numConcertBars>& concertBars()
{
    static const auto bars = [] {
        std::array<ConcertBar, numConcertBars> all {};
        for (int i = 0; i < numConcertBars; ++i)
            all[static_cast<std::size_t>(i)] = concertbarsdetail::barOn(lowestConcertNote + i);
        return all;
    }();
    return bars;
}

// The bar as the model takes it: its length is the model's to find (framesToRingOut).
inline RecordedBar asRecordedBar(const ConcertBar& bar, int frames)
{
    return { bar.name.c_str(), bar.fileName.c_str(), bar.rootNote, bar.rootFrequency, frames };
}
} // namespace lumenharp
