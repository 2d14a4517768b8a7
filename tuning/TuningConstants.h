#pragma once

#include <cstddef>

// The limits a scale and a keyboard mapping are read within, in one place.
namespace lumenharp::tuning
{
// MIDI's 128 keys, 0 to 127: the notes a tuning gives a frequency to.
inline constexpr int numNotes = 128;
inline constexpr int highestNote = numNotes - 1;

// Equal temperament: 1200 cents to the octave, 100 to the semitone.
inline constexpr double centsPerOctave = 1200.0;
inline constexpr double centsPerSemitone = 100.0;

// Without a keyboard mapping a scale is laid out as Scala's own default does it: its first degree
// (1/1) on middle C, every key the next degree, and the instrument's reference pitch on A4.
inline constexpr int defaultMiddleNote = 60;
inline constexpr int defaultReferenceNote = 69;
inline constexpr double defaultReferenceFrequency = 440.0;

// The archive's largest scales are a few tens of kilobytes; a text far beyond that is not a scale.
inline constexpr std::size_t largestTextBytes = 256 * 1024;
// More degrees than any published scale has (the archive's largest hold a few thousand); enough
// that a scale is never refused for its size, few enough that a damaged count is caught at once.
inline constexpr long long mostScaleDegrees = 65536;
// A mapping's pattern longer than this could never repeat within MIDI's keys nor name a degree
// a scale of the size above has; its entries are refused beyond it too.
inline constexpr long long largestMappingSize = mostScaleDegrees;

// A key whose frequency falls outside this band is left silent: far below, a bar would be read so
// slowly that its note never ends; far above, it is over in a few samples. Both ends lie well
// beyond hearing (MIDI's own 12-tone range runs from 8.18 Hz to 12.5 kHz).
inline constexpr double lowestFrequency = 1.0;
inline constexpr double highestFrequency = 100000.0;
// The frequency a mapping may name for its reference key: the same band.
inline constexpr double lowestReferenceFrequency = lowestFrequency;
inline constexpr double highestReferenceFrequency = highestFrequency;
} // namespace lumenharp::tuning
