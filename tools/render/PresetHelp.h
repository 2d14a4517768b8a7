#pragma once

#include <juce_core/juce_core.h>

// The part of the renderer's help that names the factory presets, for --preset, and the units
// --set takes besides each parameter's own.
namespace lumenharp::render
{
juce::String presetHelpText();
} // namespace lumenharp::render
