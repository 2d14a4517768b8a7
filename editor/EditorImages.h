#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's four embedded pictures, decoded once through the framework's image cache.
namespace lumenharp::images
{
// Names in the embedded resource table.
inline constexpr const char* cosmicLogo = "cosmic_logo_png";
inline constexpr const char* woodenLogo = "wooden_logo_jpg";
inline constexpr const char* cosmicBackground = "cosmic_interface_bg_png";
inline constexpr const char* woodenBackground = "wooden_interface_bg_png";

// The picture embedded under `resourceName`; a null image when the resource is missing or does
// not decode, and the editor then draws that part of the scene itself.
juce::Image load(const char* resourceName);
} // namespace lumenharp::images
