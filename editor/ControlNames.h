#pragma once

#include "parameters/ParameterTable.h"

#include <array>

// What the window tells a new user and a screen reader about each control: a title, a
// description that doubles as the tool tip, and the tips of the places that are not controls.
namespace lumenharp::names
{
struct ControlText
{
    const char* title;
    const char* description;
};

// One per parameter, in the order of the parameter table.
inline constexpr std::array<ControlText, parameters::numParameters> parameterTexts { {
    { "Velocity Sensitivity", "How much harder playing makes a note louder. At 0 every note sounds at one level." },
    { "Dynamics", "How strongly loudness follows playing strength, and the overall output level." },
    { "Timbre", "Weight of the bars' upper partials, above about 1.7 kHz: low is round and woody, high is glassy." },
    { "Brightness", "Cut-off of the overall low-pass filter, from 700 Hz (dark) to 17.5 kHz (open)." },
    { "Mallet Hardness", "A hard mallet gives a quick, bright attack; a soft one a slower, rounder strike." },
    { "Damping", "How quickly the bars stop ringing after a note ends, and how dark the reverb's tail is." },
    { "Reverb Mix", "Level of the room's reverb beside the dry sound." },
    { "Delay Time", "Time between the ping-pong echoes, in milliseconds; 0 turns the echoes off." },
    { "Stereo Spread", "Width of the sound and its reverb: 0 is mono, 1 as recorded, 2 extra wide." },
} };

// The texts are matched to the parameters by place: each must carry its parameter's name.
constexpr bool sameText(const char* a, const char* b)
{
    for (; *a != '\0' && *a == *b; ++a, ++b)
    {
    }
    return *a == *b;
}
constexpr bool textsFollowTheParameterTable()
{
    for (size_t i = 0; i < parameterTexts.size(); ++i)
        if (! sameText(parameterTexts[i].title, parameters::table[i].displayName))
            return false;
    return true;
}
static_assert(textsFollowTheParameterTable(), "a control's text is out of step with the parameter table");

// Said of every knob and slider besides its own description.
inline constexpr const char* sliderHint = "Drag or scroll to change it; double-click to reset it.";
// The read-outs under the knobs, which take typed values.
inline constexpr const char* readOutHint = "Double-click to type an exact value; Return sets it, Escape cancels.";

inline constexpr ControlText presetSelector { "Preset", "Chooses one of the seven factory presets, which sets all nine controls at once." };
inline constexpr ControlText logo { "Skin", "Click: switch skin. Right-click: default skin, playing options and scale." };
inline constexpr ControlText barArea { "Bars", "Click a bar to strike it; drag across the bars to play a glissando." };

// The window as a whole, for a screen reader.
inline constexpr ControlText window { "Lumenharp", "A tuned-bar mallet instrument: thirteen bars from C4 to A5." };
} // namespace lumenharp::names
