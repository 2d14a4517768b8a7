#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lumenharp::window
{
// What the X server shows in a rectangle of the screen, as the user sees it: the windows that
// are mapped there, whichever of them drew each pixel last. Read over a connection of its own.
juce::Image screenPixels(juce::Rectangle<int> screenArea);

// Moves the real pointer to a point of the screen, so that no hover effect follows it there.
void movePointerTo(juce::Point<int> screenPosition);

// The number of pixels in which two pictures of the same size differ by more than `tolerance`
// in any of red, green and blue (0 to 255).
int differingPixels(const juce::Image& a, const juce::Image& b, int tolerance = 0);
} // namespace lumenharp::window
