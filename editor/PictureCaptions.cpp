#include "editor/PictureCaptions.h"

namespace lumenharp::pictures
{
namespace
{
// "PRESET" stands left of the selector, between the mallet and the box; the two slider captions
// sit in the gaps just under their sliders; each knob's caption sits under its read-out.
constexpr std::array<Caption, numCaptions> cosmicCaptions { {
    { "PRESET", Panel::performance, { 146, 222, 98, 37 } },
    { "Velocity Sensitivity", Panel::performance, { 174, 337, 326, 22 } },
    { "Dynamics", Panel::performance, { 174, 407, 326, 24 } },
    { "Timbre", Panel::tone, { 551, 392, 134, 30 } },
    { "Brightness", Panel::tone, { 685, 392, 134, 30 } },
    { "Mallet Hardness", Panel::tone, { 818, 392, 136, 30 } },
    { "Damping", Panel::tone, { 962, 392, 112, 30 } },
    { "Reverb Mix", Panel::ambience, { 1133, 392, 134, 30 } },
    { "Delay Time", Panel::ambience, { 1275, 392, 134, 30 } },
    { "Stereo Spread", Panel::ambience, { 1409, 392, 150, 30 } },
} };

constexpr std::array<Caption, numCaptions> woodenCaptions { {
    { "PRESET", Panel::performance, { 146, 268, 96, 38 } },
    { "Velocity Sensitivity", Panel::performance, { 174, 386, 308, 25 } },
    { "Dynamics", Panel::performance, { 174, 456, 308, 21 } },
    { "Timbre", Panel::tone, { 541, 440, 134, 30 } },
    { "Brightness", Panel::tone, { 677, 440, 134, 30 } },
    { "Mallet Hardness", Panel::tone, { 807, 440, 150, 30 } },
    { "Damping", Panel::tone, { 958, 440, 116, 30 } },
    { "Reverb Mix", Panel::ambience, { 1135, 440, 134, 30 } },
    { "Delay Time", Panel::ambience, { 1275, 440, 134, 30 } },
    { "Stereo Spread", Panel::ambience, { 1411, 440, 150, 30 } },
} };
} // namespace

const std::array<Caption, numCaptions>& captionsFor(Skin skin)
{
    return skin == Skin::wooden ? woodenCaptions : cosmicCaptions;
}
} // namespace lumenharp::pictures
