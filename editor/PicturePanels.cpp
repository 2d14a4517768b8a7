#include "editor/PicturePanels.h"

namespace lumenharp::pictures
{
namespace
{
constexpr PanelFrames cosmicFrames {
    { 15, 166, 494, 274 },  // "PERFORMANCE", as laid out
    { 518, 166, 574, 274 }, // "TONE & RESONANCE", to x 1092: 8 clear of the damping knob
    { 1101, 166, 501, 274 } // "AMBIENCE & EFFECTS", from 9 beyond it to the same right end
};

constexpr PanelFrames woodenFrames {
    { 15, 205, 494, 283 },  // "PERFORMANCE", to y 488
    { 518, 205, 576, 283 }, // "TONE & RESONANCE", to x 1094: the inlay 7.6 clear of the damping knob
    { 1103, 205, 499, 283 } // "AMBIENCE & EFFECTS"
};
} // namespace

const PanelFrames& panelFramesFor(Skin skin)
{
    return skin == Skin::wooden ? woodenFrames : cosmicFrames;
}
} // namespace lumenharp::pictures
