#pragma once

#include <array>
#include <string_view>

// The instrument's nine automatable parameters. Hosts store automation under these string
// identifiers (and under numbers derived from them), so they must never change. Standard C++
// only, so that the voices can start from the same defaults without the plug-in framework.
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

// The default of the parameter `identifier`, one of the identifiers above, for use in constant
// expressions, where an identifier the table lacks stops the build.
constexpr float defaultValueOf(std::string_view identifier)
{
    for (const auto& info : table)
        if (identifier == info.identifier)
            return info.defaultValue;
    throw "not a parameter of the instrument";
}
} // namespace lumenharp::parameters
