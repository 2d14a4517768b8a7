#pragma once

#include "RenderOptions.h"
#include "StateFile.h"

#include <optional>

class LumenharpAudioProcessor;

// Brings a fresh processor to the sound the command line asks for, before it is prepared.
namespace lumenharp::render
{
// First the saved state, if any, then the factory preset, exactly as the editor's selector applies
// it, then every --set value on top, so that --set always has the last word.
// Throws RenderFailure when the state belongs to something other than this instrument.
void setUpProcessor(LumenharpAudioProcessor& processor, const std::optional<SavedStateFile>& savedState,
                    std::optional<int> presetIndex, const std::vector<ParameterSetting>& settings);
} // namespace lumenharp::render
