#pragma once

#include "engine/effects/Room.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace lumenharp::reverb
{
// The room the instrument sits in: its damping follows the voices' damping, its width the
// stereo spread, and its wet level the reverb mix. The dry path is always fully present.
Room::Parameters parametersFor(float damping, float reverbMix, float stereoSpread) noexcept;

// Hands the reverb its parameters with no glide: the room starts at its setting.
void settle(Room& room, float damping, float reverbMix, float stereoSpread) noexcept;

// Hands the reverb its parameters and runs it over channels 0 and 1 in place.
void process(Room& room, juce::AudioBuffer<float>& buffer, float damping, float reverbMix,
             float stereoSpread) noexcept;
} // namespace lumenharp::reverb
