#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// When the instrument has fallen silent: no voice sounds, no MIDI arrives and the effects' tails
// have stayed below -120 dBFS for long enough that nothing is left in their lines. Then the chain
// need not run: it is cleared, and the output is exact zeros until the next note wakes it as a
// fresh chain.
namespace lumenharp::silence
{
struct Watch
{
    bool asleep = true;  // the chain is cleared and its glides wait to be settled on waking
    int quietSamples = 0; // output samples in a row below silence while no voice sounded
    int quietLimit = 0;   // how many of them put the chain to sleep
};

// Whether every sample of every channel lies below -120 dBFS.
bool isBelowSilence(const juce::AudioBuffer<float>& buffer) noexcept;

// Counts a processed block; returns true when the chain has been quiet long enough to sleep.
bool quietLongEnough(Watch& watch, const juce::AudioBuffer<float>& output, bool voicesSounding) noexcept;
} // namespace lumenharp::silence
