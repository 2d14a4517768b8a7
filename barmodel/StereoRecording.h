#pragma once

#include "StrikeVariation.h"
#include "barmodel/RecordedBars.h"

#include <cstdint>
#include <vector>

namespace lumenharp::recordings
{
inline constexpr int sampleRate = 44100;
inline constexpr int numChannels = 2;

// One take of a bar, struck once and heard by a pair of microphones: interleaved left/right
// frames of 24-bit sample values. It runs for the length barmodel/RecordedBars.h gives the bar, by
// when the fundamental has fallen far under its peak, and fades to an exact zero at the end.
// Empty if the take has not rung out by then. A variation strikes the bar again a little
// differently (see StrikeVariation.h); without one it is the bar's recording.
std::vector<std::int32_t> recordBar(const RecordedBar& bar, const StrikeVariation& variation = {});

// The length a take of the bar needs (its `frames` ignored): until the fundamental has fallen
// 80 dB under its peak, as the recorded bars' lengths were chosen, and then the fade.
int framesToRingOut(const RecordedBar& bar);
} // namespace lumenharp::recordings
