#pragma once

#include "RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Applies --set values the way a host's automation would reach the instrument.
namespace lumenharp::render
{
// Each value goes through the parameter's own mapping to 0..1 and setValueNotifyingHost, so it
// is limited to the range and snapped to the parameter's step exactly as a host would see it.
// A value outside the range gets a one-line warning on stderr with the value actually used.
void applyParameterSettings(juce::AudioProcessorValueTreeState& tree, const std::vector<ParameterSetting>& settings);
} // namespace lumenharp::render
