#pragma once

#include "tuning/TuningConstants.h"

#include <string>
#include <string_view>
#include <vector>

// A Scala keyboard mapping (.kbm): which degree of a scale each MIDI key plays, and the one key
// whose frequency is given, from which every other key's follows.
namespace lumenharp::tuning
{
struct KeyboardMapping
{
    // The pattern repeats every `size` keys, a formal octave higher each time; 0 lays the
    // scale's degrees on consecutive keys and repeats at its period.
    long long size = 0;
    int firstNote = 0; // keys below firstNote and above lastNote keep equal temperament
    int lastNote = highestNote;
    int middleNote = defaultMiddleNote; // where the pattern's first entry lies
    int referenceNote = defaultReferenceNote;
    double referenceFrequency = defaultReferenceFrequency;
    long long octaveDegree = 0; // the degree one repetition of the pattern spans
    std::vector<long long> degrees; // one entry per key of the pattern; unmappedKey for 'x'
    // Whether the frequency came from a file; without one the instrument's reference pitch sets A4.
    bool fromFile = false;
};

inline constexpr long long unmappedKey = -1;

struct KeyboardMappingReading
{
    KeyboardMapping mapping;
    std::string error; // empty when the text is a mapping; otherwise why not, for the user
    bool isMapping() const noexcept { return error.empty(); }
};

// Reads the format as Scala defines it: after comments ('!'), the map's size, the first and last
// key to retune, the middle key (where the first entry lies), the reference key, its frequency
// in hertz, the degree taken as the formal octave, then one entry per key of the pattern: a
// degree, or 'x' for a key that plays nothing. Entries left out at the end are unmapped keys.
KeyboardMappingReading readKeyboardMapping(std::string_view text);

// The mapping without a file: degree 0 on middle C, each key the next degree, A4 at 440 Hz.
KeyboardMapping defaultKeyboardMapping();
} // namespace lumenharp::tuning
