#include "editor/PictureCaptions.h"

namespace lumenharp::pictures
{
namespace
{
// "PRESET" stands left of the selector, between the mallet and the box; the two slider captions
// sit in the gaps just under their sliders; each knob's caption sits centred under its read-out,
// in an area 130 wide, a little less than the 133 between the closest read-outs.
constexpr std::array<Caption, numCaptions> cosmicCaptions { {
    { "PRESET", Panel::performance, CaptionRow::preset, { 146, 222, 98, 37 } },
    { "Velocity Sensitivity", Panel::performance, CaptionRow::sliders, { 174, 337, 326, 22 } },
    { "Dynamics", Panel::performance, CaptionRow::sliders, { 174, 407, 326, 24 } },
    { "Timbre", Panel::tone, CaptionRow::knobs, { 556, 392, 130, 30 } },
    { "Brightness", Panel::tone, CaptionRow::knobs, { 689, 392, 130, 30 } },
    { "Mallet Hardness", Panel::tone, CaptionRow::knobs, { 824, 392, 130, 30 } },
    { "Damping", Panel::tone, CaptionRow::knobs, { 957, 392, 130, 30 } },
    { "Reverb Mix", Panel::ambience, CaptionRow::knobs, { 1135.5f, 392, 130, 30 } },
    { "Delay Time", Panel::ambience, CaptionRow::knobs, { 1277, 392, 130, 30 } },
    { "Stereo Spread", Panel::ambience, CaptionRow::knobs, { 1420.5f, 392, 130, 30 } },
} };

constexpr std::array<Caption, numCaptions> woodenCaptions { {
    { "PRESET", Panel::performance, CaptionRow::preset, { 146, 268, 96, 38 } },
    { "Velocity Sensitivity", Panel::performance, CaptionRow::sliders, { 174, 386, 308, 25 } },
    { "Dynamics", Panel::performance, CaptionRow::sliders, { 174, 456, 308, 21 } },
    { "Timbre", Panel::tone, CaptionRow::knobs, { 544, 440, 130, 30 } },
    { "Brightness", Panel::tone, CaptionRow::knobs, { 680.5f, 440, 130, 30 } },
    { "Mallet Hardness", Panel::tone, CaptionRow::knobs, { 819.5f, 440, 130, 30 } },
    { "Damping", Panel::tone, CaptionRow::knobs, { 955, 440, 130, 30 } },
    { "Reverb Mix", Panel::ambience, CaptionRow::knobs, { 1137.5f, 440, 130, 30 } },
    { "Delay Time", Panel::ambience, CaptionRow::knobs, { 1278.5f, 440, 130, 30 } },
    { "Stereo Spread", Panel::ambience, CaptionRow::knobs, { 1421.5f, 440, 130, 30 } },
} };

float centreOf(const Caption& caption) { return caption.area.x + caption.area.width / 2.0f; }
} // namespace

float captionFontHeight(Skin skin, CaptionRow row)
{
    const auto knobHeight = skin == Skin::wooden ? woodenCaptionFontHeight : cosmicCaptionFontHeight;
    switch (row)
    {
        case CaptionRow::preset: return knobHeight + presetCaptionExtraHeight;
        case CaptionRow::sliders: return sliderCaptionFontHeight;
        case CaptionRow::knobs: break;
    }
    return knobHeight;
}

const std::array<Caption, numCaptions>& captionsFor(Skin skin)
{
    return skin == Skin::wooden ? woodenCaptions : cosmicCaptions;
}

float rowScale(Skin skin, CaptionRow row, const std::function<float(const Caption&)>& naturalWidth)
{
    const auto height = captionFontHeight(skin, row);
    float scale = 1.0f;
    const Caption* previous = nullptr;
    // The tables list a row's captions left to right.
    for (const auto& caption : captionsFor(skin))
    {
        if (caption.row != row)
            continue;
        const auto width = naturalWidth(caption);
        if (row != CaptionRow::knobs)
        {
            const auto room = caption.area.width - 2.0f * captionAreaMargin;
            if (width > room)
                scale = juce::jmin(scale, room / width);
            continue;
        }
        if (previous != nullptr)
        {
            // Half of each caption and the gap, all in proportion to the height, between centres.
            const auto needed = (naturalWidth(*previous) + width) / 2.0f + knobCaptionGap * height;
            scale = juce::jmin(scale, (centreOf(caption) - centreOf(*previous)) / needed);
        }
        previous = &caption;
    }
    return scale;
}
} // namespace lumenharp::pictures
