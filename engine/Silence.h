#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// When the instrument has fallen silent: no voice has sounded and no MIDI has arrived for as long as
// the echo's and the room's tails take to fall below -120 dBFS. Then the chain need not run: it is
// cleared, and the output is exact zeros until the next note wakes it as a fresh chain.
namespace lumenharp::silence
{
struct Watch
{
    bool asleep = true;   // the chain is cleared and its glides wait to be settled on waking
    int quietSamples = 0; // samples since a voice last sounded
};

// Whether every sample of every channel is exactly zero.
bool isExactSilence(const juce::AudioBuffer<float>& buffer) noexcept;

// The samples after the last voice within which the tails die, at the delay time in use.
int tailSamples(float delayTimeMs, double sampleRate) noexcept;

// Counts a processed block; true once the tails have had their time.
bool tailsHaveDied(Watch& watch, int numSamples, bool voicesSounding, int tailLength) noexcept;
} // namespace lumenharp::silence
