#pragma once

#include "tests/host/HostCallback.h"

namespace lumenharp::host
{
// A check that what was rendered could be heard at all: the strikes below peak far above this.
inline constexpr float audiblePeak = 0.01f;

// Strikes a spread of notes together (the lowest and highest MIDI notes, notes around and beyond
// the bars, from a whisper to full strength), holds them for the first half of segmentSamples,
// releases them and renders the rest: all of it in blocks of blockSize (the last may be shorter).
void playSegment(HostCallback& callback, int segmentSamples, int blockSize);
} // namespace lumenharp::host
