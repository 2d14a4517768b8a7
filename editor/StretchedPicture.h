#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lumenharp::painting
{
// A background picture stretched over the whole window on opaque black, with high-quality
// resampling: width / picture width across and height / picture height down, independently.
void drawStretchedPicture(juce::Graphics& g, const juce::Image& picture, int width, int height);

// The same stretched picture, kept until the picture or the window size changes, so that a
// repaint only copies pixels instead of resampling 1.5 million of them 30 times a second.
class StretchedPicture
{
public:
    // Draws exactly what drawStretchedPicture draws. The copy is used only where the context maps
    // one unit to one pixel; on a scaled display the picture is resampled directly, as before.
    void draw(juce::Graphics& g, const juce::Image& picture, int width, int height);

    // The stretched copy for this picture and size, made on first use.
    const juce::Image& stretched(const juce::Image& picture, int width, int height);

private:
    juce::Image copy;
    // Held, not just compared, so that a freed picture's address can never be mistaken for it.
    juce::Image source;
};
} // namespace lumenharp::painting
