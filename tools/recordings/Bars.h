#pragma once

#include <array>

namespace lumenharp::recordings
{
// One recorded bar: the file it goes to, the note it is, the pitch its fundamental sounds at and
// how long the recording is.
struct Bar
{
    const char* fileName;
    int midiNote;
    double rootHz;
    int frames;
};

inline constexpr int numBars = 13;

// The G-major scale from C4 to A5, in ascending note order.
const std::array<Bar, numBars>& bars();
} // namespace lumenharp::recordings
