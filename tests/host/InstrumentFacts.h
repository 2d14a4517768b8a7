#pragma once

#include <array>
#include <cmath>

// What the instrument promises every host, written out here independently of its sources so
// that a change in what a host sees shows up as a failure.
namespace lumenharp::host::facts
{
inline constexpr const char* name = "Lumenharp";

// The note tails (decay, release, echoes and reverb) that a host must keep rendering.
inline constexpr double tailSeconds = 5.0;

struct Parameter
{
    const char* identifier;
    const char* name;
    double minimum;
    double maximum;
    double interval; // values snap to multiples of this above the minimum
    double defaultValue;
    const char* label;
};

inline constexpr int numParameters = 9;

// In the order the host lists them.
inline constexpr std::array<Parameter, numParameters> parameters { {
    { "velocitySensitivity", "Velocity Sensitivity", 0.0, 1.0, 0.001, 0.86, "" },
    { "dynamics", "Dynamics", 0.0, 1.0, 0.001, 0.72, "" },
    { "timbre", "Timbre", 0.0, 1.0, 0.001, 0.5, "" },
    { "brightness", "Brightness", 0.0, 1.0, 0.001, 0.74, "" },
    { "malletHardness", "Mallet Hardness", 0.0, 1.0, 0.001, 0.74, "" },
    { "damping", "Damping", 0.0, 1.0, 0.001, 0.18, "" },
    { "reverbMix", "Reverb Mix", 0.0, 0.75, 0.001, 0.12, "" },
    { "delayTime", "Delay Time", 0.0, 750.0, 1.0, 0.0, "ms" },
    { "stereoSpread", "Stereo Spread", 0.0, 2.0, 0.001, 1.08, "" },
} };

// The MIDI notes of the 13 recorded bars, C4 to A5.
inline constexpr std::array<int, 13> barNotes { 60, 62, 64, 66, 67, 69, 71, 72, 74, 76, 78, 79, 81 };

// The loudest sample the output stage can produce (its soft saturation ends there).
inline constexpr float outputCeiling = 0.94f;

// Equal temperament: A4 (MIDI note 69) at 440 Hz, twelve equal steps to the octave (a factor 2).
inline double equalTemperedHz(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}
} // namespace lumenharp::host::facts
