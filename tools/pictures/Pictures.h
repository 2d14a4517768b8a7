#pragma once

#include "editor/Skin.h"
#include "tools/pictures/Typefaces.h"

#include <juce_graphics/juce_graphics.h>

// The four pictures of the two skins. Each is drawn from fixed seeds alone, so that the same
// build makes the same bytes every time.
namespace lumenharp::pictures
{
juce::Image makeCosmicLogo(const Typefaces& typefaces);
juce::Image makeWoodenLogo(const Typefaces& typefaces);
// The backgrounds show their skin's logo as the editor would draw it: give the decoded file.
juce::Image makeCosmicBackground(const Typefaces& typefaces, const juce::Image& logo);
juce::Image makeWoodenBackground(const Typefaces& typefaces, const juce::Image& logo);

// Panel headings stand centred in the band where the drawn panels print their titles: 10 pixels
// in from the panel's top, 27 pixels high, above the rule. Set this tall, the capitals stand
// about 12 pixels high at 1280 x 768, as tall as the captions.
inline constexpr float headingHeight = 21.0f;
inline juce::Point<float> headingCentre(juce::Rectangle<float> panel)
{
    return { panel.getCentreX(), panel.getY() + 10.0f + 27.0f / 2.0f };
}

// Every caption of a skin, centred in its area, in one colour and typeface; each row in one size,
// shrunk as a whole where it would not fit (editor/PictureCaptions.h).
void drawCaptions(juce::Graphics& g, Skin skin, const juce::Typeface::Ptr& typeface, juce::Colour colour);
} // namespace lumenharp::pictures
