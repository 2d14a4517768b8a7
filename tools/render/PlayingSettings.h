#pragma once

#include "RenderOptions.h"

#include <vector>

class LumenharpAudioProcessor;

namespace lumenharp::render
{
// Sets the --play options on the processor, in command-line order, after any saved state (whose
// restore sets the options it holds and resets the others), so that --play has the last word.
void applyPlayingSettings(LumenharpAudioProcessor& processor, const std::vector<PlayingSetting>& settings);
} // namespace lumenharp::render
