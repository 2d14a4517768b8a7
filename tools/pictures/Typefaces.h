#pragma once

#include <juce_graphics/juce_graphics.h>

// The free typefaces the pictures are lettered in, read from Debian's font packages
// (fonts-urw-base35, fonts-cantarell). The editor's own text keeps the framework's default.
namespace lumenharp::pictures
{
struct Typefaces
{
    juce::Typeface::Ptr cosmicWordmark; // URW Gothic Demi: round, geometric, wide
    juce::Typeface::Ptr cosmicCaptions; // Cantarell Bold: clean and legible when small
    juce::Typeface::Ptr woodenWordmark; // P052 Bold: a classic book face, for gold leaf
    juce::Typeface::Ptr woodenCaptions; // P052 Bold as well: firm serifs that read well when small
};

// Throws std::runtime_error naming the missing file when a typeface cannot be read.
Typefaces loadTypefaces();

// A font of `height` in `typeface`, letters spread by `kerning` of the height and narrowed to
// `horizontalScale`.
juce::Font fontOf(const juce::Typeface::Ptr& typeface, float height, float kerning = 0.0f, float horizontalScale = 1.0f);

// The outline of `text` centred on `centre` (its baseline placed so the capitals sit centred).
juce::Path textOutline(const juce::Font& font, const juce::String& text, juce::Point<float> centre);
} // namespace lumenharp::pictures
