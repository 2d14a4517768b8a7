#pragma once

#include "barmodel/RecordedBars.h"

#include <cstdint>

namespace lumenharp::recordings
{
// What changes when a player strikes the same bar again with the same mallet: the mallet lands a
// little to one side and stays on the bar a little longer or shorter, and its knock is noise of
// its own. The bar, its tube and its tuning do not change. The plain value is the recording's
// own strike.
struct StrikeVariation
{
    double contactFactor = 1.0; // on the bar's contact time
    double strikeShift = 0.0;   // along the bar, in bar lengths
    std::uint64_t knockSeedMix = 0; // mixed into the seed of the first knock tried
};

// The variation of take `take` of the bar (1 for the recording itself, which has none), from a
// fixed seed per bar and take, so every run of the tool makes the same takes.
StrikeVariation strikeVariationOf(const RecordedBar& bar, int take);
} // namespace lumenharp::recordings
