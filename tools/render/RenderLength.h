#pragma once

#include <juce_core/juce_core.h>

// How many frames a render writes: the time up to the last MIDI event plus the tail, rounded
// up to whole frames, ceil((lastEventSeconds + tailSeconds) x sampleRate).
namespace lumenharp::render
{
// A product within a millionth of a frame of a whole number counts as that number, so that a
// decimal time such as 2.2 s at 48000 Hz gives the 105600 frames it means rather than the
// 105601 its binary rounding would.
// The length must already be known to lie within the --max-length limit, so the count fits.
juce::int64 renderLengthInFrames(double lastEventSeconds, double tailSeconds, double sampleRate);
} // namespace lumenharp::render
