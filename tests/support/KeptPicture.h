#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture a test drew or read off the screen, kept as a PNG in the build's test-output folder
// (LUMENHARP_TEST_OUTPUT_DIR) for a person to look at; a failure to write it is not the test's.
namespace lumenharp::testing
{
void keepPicture(const juce::String& fileName, const juce::Image& picture);
} // namespace lumenharp::testing
