#pragma once

#include <array>
#include <string>
#include <vector>

// The thirteen recorded bars as the reference model reads them: decoded straight from the WAV
// files in resources/ by a reader of its own, into double precision. Only the files are shared
// with the instrument; the bar table is typed here by hand, not read from the instrument's own.
namespace lumenharp::reference
{
struct Recording
{
    std::string name;
    int rootNote = 0;
    double rootFrequency = 0.0; // the pitch the bar really has, in hertz
    double sampleRate = 0.0;
    std::vector<double> left, right; // a mono file gives two equal channels
};

struct BarEntry
{
    const char* name;
    const char* fileName;
    int rootNote;
    double rootFrequency;
};

inline constexpr std::array<BarEntry, 13> bars { {
    { "C4", "C4.wav", 60, 257.1 },  { "D4", "D4.wav", 62, 290.7 },   { "E4", "E4.wav", 64, 327.0 },
    { "F#4", "Fs4.wav", 66, 363.4 }, { "G4", "G4.wav", 67, 388.9 },  { "A4", "A4.wav", 69, 433.4 },
    { "B4", "B4.wav", 71, 487.2 },  { "C5", "C5.wav", 72, 518.1 },   { "D5", "D5.wav", 74, 580.1 },
    { "E5", "E5.wav", 76, 651.4 },  { "F#5", "Fs5.wav", 78, 734.8 }, { "G5", "G5.wav", 79, 780.6 },
    { "A5", "A5.wav", 81, 868.1 },
} };

// Decodes a PCM (16, 24 or 32 bit) or 32-bit float WAV file; throws std::runtime_error on
// anything else.
Recording readWav(const std::string& path);

// All thirteen, decoded once per test program, in ascending note order.
const std::vector<Recording>& recordings();

// The recording a note plays: the nearest bar, the lower one of two equally near.
const Recording& recordingFor(int note);
} // namespace lumenharp::reference
