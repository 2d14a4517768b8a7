#pragma once

#include <array>

namespace lumenharp
{
// The 13 recorded bars of the G-major scale from C4 to A5, in ascending note order. The root
// frequencies are the pitches the recordings really have, in hertz; each lies 7 to 31 cents
// below its equal-tempered note, and the voices re-pitch from them.
struct RecordedBar
{
    const char* name;
    int rootNote;
    double rootFrequency;
    const char* data; // the embedded WAV file
    int size;         // its size in bytes
};

inline constexpr int numRecordedBars = 13;

const std::array<RecordedBar, numRecordedBars>& recordedBars();
} // namespace lumenharp
