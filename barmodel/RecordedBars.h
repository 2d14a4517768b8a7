#pragma once

#include <array>
#include <cstddef>

namespace lumenharp
{
// The 13 recorded bars of the G-major scale from C4 to A5, in ascending note order: the one
// table the sample bank plays from, the recording tool makes the files from and the editor's
// bars take their notes and labels from. The root frequencies are the pitches the recordings
// really have, in hertz; each lies 7 to 31 cents below its equal-tempered note, and the voices
// re-pitch from them. Standard C++ only, so the tool can read it without the framework.
struct RecordedBar
{
    const char* name;     // the note name the bank gives the entry
    const char* fileName; // the recording in resources/ ("s" for sharp)
    int rootNote;
    double rootFrequency;
    int frames; // the recording's length
};

inline constexpr int numRecordedBars = 13;

inline constexpr std::array<RecordedBar, numRecordedBars> recordedBars { {
    { "C4", "C4.wav", 60, 257.1, 131783 },
    { "D4", "D4.wav", 62, 290.7, 121189 },
    { "E4", "E4.wav", 64, 327.0, 98165 },
    { "F#4", "Fs4.wav", 66, 363.4, 83924 },
    { "G4", "G4.wav", 67, 388.9, 86590 },
    { "A4", "A4.wav", 69, 433.4, 70045 },
    { "B4", "B4.wav", 71, 487.2, 66486 },
    { "C5", "C5.wav", 72, 518.1, 63645 },
    { "D5", "D5.wav", 74, 580.1, 61254 },
    { "E5", "E5.wav", 76, 651.4, 61089 },
    { "F#5", "Fs5.wav", 78, 734.8, 57979 },
    { "G5", "G5.wav", 79, 780.6, 55609 },
    { "A5", "A5.wav", 81, 868.1, 48761 },
} };

// One column of the table, in its order.
template <typename Field>
constexpr std::array<Field, numRecordedBars> recordedBarsColumn(Field RecordedBar::*field)
{
    std::array<Field, numRecordedBars> column {};
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = recordedBars[i].*field;
    return column;
}
} // namespace lumenharp
