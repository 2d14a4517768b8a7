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

// The factory presets, each by its name and the nine values it sets, in the order of `parameters`.
struct FactoryPreset
{
    const char* name;
    std::array<double, numParameters> values;
};

inline constexpr int numFactoryPresets = 7;

// In the order the window's selector lists them.
inline constexpr std::array<FactoryPreset, numFactoryPresets> factoryPresets { {
    { "Natural Field", { 0.86, 0.72, 0.5, 0.74, 0.74, 0.18, 0.12, 0.0, 1.08 } },
    { "Ghostly Bells", { 0.92, 0.8, 0.63, 0.82, 0.86, 0.08, 0.46, 318.0, 1.55 } },
    { "Hollow Temple", { 0.78, 0.63, 0.34, 0.51, 0.42, 0.42, 0.38, 242.0, 1.3 } },
    { "Dry Bone Keys", { 0.95, 0.86, 0.57, 0.88, 0.97, 0.7, 0.03, 0.0, 0.92 } },
    { "Outerfold", { 0.84, 0.76, 0.78, 0.68, 0.66, 0.2, 0.58, 437.0, 1.85 } },
    { "Submerged Relic", { 0.68, 0.55, 0.22, 0.26, 0.18, 0.55, 0.42, 182.0, 1.42 } },
    { "Alien Music Box", { 0.9, 0.79, 0.69, 0.92, 0.9, 0.3, 0.29, 126.0, 1.66 } },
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
