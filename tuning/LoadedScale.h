#pragma once

#include "tuning/NotePitches.h"

#include <optional>
#include <string>
#include <string_view>

// A scale as the instrument holds it once loaded: the texts of its files, kept so that a saved
// project carries its tuning to another machine, and what they make of every key.
namespace lumenharp::tuning
{
struct LoadedScale
{
    std::string scaleText;           // the .scl file's text, as UTF-8
    std::string keyboardMappingText; // the .kbm file's, empty without one
    std::string description;         // the scale's own description line
    int numDegrees = 0;
    NotePitches notes = equalTemperedPitches();
};

struct LoadedScaleReading
{
    enum class Problem
    {
        none,
        inScale,           // the .scl file is not a scale we can read
        inKeyboardMapping, // the .kbm file is not a mapping we can read
        inThePair          // each is fine but together they tune no key (an unmapped reference key)
    };
    LoadedScale scale;
    Problem problem = Problem::none;
    std::string error; // why, for the user, when there is a problem
};

// Reads a scale and, if given, its keyboard mapping; without one the scale starts on middle C
// with A4 at the reference pitch.
LoadedScaleReading readLoadedScale(std::string_view scaleText, std::optional<std::string_view> keyboardMappingText);

// The same problem in one line that names the file it lies in.
std::string describeProblem(const LoadedScaleReading& reading);
} // namespace lumenharp::tuning
