#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The instrument's nine automatable parameters. Hosts store automation under these string
// identifiers (and under numbers derived from them), so they must never change.
namespace lumenharp::parameters
{
inline constexpr const char* velocitySensitivity = "velocitySensitivity";
inline constexpr const char* dynamics = "dynamics";
inline constexpr const char* timbre = "timbre";
inline constexpr const char* brightness = "brightness";
inline constexpr const char* malletHardness = "malletHardness";
inline constexpr const char* damping = "damping";
inline constexpr const char* reverbMix = "reverbMix";
inline constexpr const char* delayTime = "delayTime";
inline constexpr const char* stereoSpread = "stereoSpread";

struct ParameterInfo
{
    const char* identifier;
    const char* displayName;
    float minimum;
    float maximum;
    float interval;
    float defaultValue;
    const char* label;
};

inline constexpr int numParameters = 9;

// In the order the host sees them.
inline constexpr std::array<ParameterInfo, numParameters> table { {
    { velocitySensitivity, "Velocity Sensitivity", 0.0f, 1.0f, 0.001f, 0.86f, "" },
    { dynamics, "Dynamics", 0.0f, 1.0f, 0.001f, 0.72f, "" },
    { timbre, "Timbre", 0.0f, 1.0f, 0.001f, 0.5f, "" },
    { brightness, "Brightness", 0.0f, 1.0f, 0.001f, 0.74f, "" },
    { malletHardness, "Mallet Hardness", 0.0f, 1.0f, 0.001f, 0.74f, "" },
    { damping, "Damping", 0.0f, 1.0f, 0.001f, 0.18f, "" },
    { reverbMix, "Reverb Mix", 0.0f, 0.75f, 0.001f, 0.12f, "" },
    { delayTime, "Delay Time", 0.0f, 750.0f, 1.0f, 0.0f, "ms" },
    { stereoSpread, "Stereo Spread", 0.0f, 2.0f, 0.001f, 1.08f, "" },
} };

// Parameter identifiers carry version hint 1 for every host format that asks for one.
inline constexpr int versionHint = 1;

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// The parameter's entry in the table, or nullptr for an identifier the instrument does not have.
const ParameterInfo* find(const juce::String& identifier);

// Sets a parameter as a host's automation does: the value, in the parameter's own units, goes
// through the parameter's mapping to 0..1 and setValueNotifyingHost, so it is limited to the
// range and snapped to the step. Returns the parameter, or nullptr (and changes nothing) when the
// tree has no parameter under `identifier`.
juce::RangedAudioParameter* setPlainValue(juce::AudioProcessorValueTreeState& tree, const juce::String& identifier,
                                          float plainValue);
} // namespace lumenharp::parameters
