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

// Every caption of a skin, centred in its area, in one colour and typeface.
void drawCaptions(juce::Graphics& g, Skin skin, const juce::Typeface::Ptr& typeface, juce::Colour colour);
} // namespace lumenharp::pictures
