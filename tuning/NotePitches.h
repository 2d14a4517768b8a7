#pragma once

#include "tuning/KeyboardMapping.h"
#include "tuning/ScalaScale.h"
#include "tuning/TuningConstants.h"

#include <array>
#include <string>

// What a scale and its mapping make of each MIDI key.
namespace lumenharp::tuning
{
struct NotePitch
{
    enum class Kind : unsigned char
    {
        equalTempered, // no scale, or a key the mapping does not retune: the instrument's own pitch
        scale,         // the frequency below
        silent         // a key the mapping leaves unmapped ('x'), or one whose pitch is out of reach
    };
    Kind kind = Kind::equalTempered;
    double hz = 0.0;
    // Without a keyboard mapping file a scale is anchored on A4 at the instrument's reference
    // pitch, so hz is worked out for 440 Hz and follows the reference; a file's own reference
    // frequency stands as written.
    bool followsReferencePitch = false;
};

using NotePitches = std::array<NotePitch, numNotes>;

// Every key equal-tempered, as the instrument plays without a scale.
NotePitches equalTemperedPitches();

struct NotePitchesReading
{
    NotePitches notes = equalTemperedPitches();
    std::string error; // empty when the pair is playable
};

// Each key's frequency: the cents of the degree its mapping gives it, a formal octave up for every
// repetition of the pattern, measured from the reference key's cents and its frequency. Refused
// when the reference key itself is unmapped, for then no frequency follows from it.
NotePitchesReading notePitches(const Scale& scale, const KeyboardMapping& mapping);
} // namespace lumenharp::tuning
