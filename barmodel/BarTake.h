#pragma once

#include "ModalBar.h"
#include "Resonator.h"
#include "StrikeVariation.h"
#include "barmodel/RecordedBars.h"

#include <cstdint>
#include <vector>

namespace lumenharp::recordings
{
// Everything that makes one bar's recording its own: the bar's modes as both microphones hear
// them, the mallet's contact and the seed of its knock. Drawn from a fixed seed per bar, so
// every run of the tool makes the same take.
struct BarTake
{
    std::vector<ModeSpec> modes; // the fundamental's long ring first
    double contactSeconds;  // how long the mallet stays on the bar
    double place;           // where the bar lies in the range: 0 for the lowest, 1 for the highest
    double strikePosition;  // along the bar, 0 = one end, 1 = the other
    double fundamentalRing; // the fundamental's time to fall by 60 dB, resonator included
    CoupledTube tube;       // the fundamental with its resonator
    std::uint64_t knockSeed; // of the first strike tried (see KnockChoice.h)
};

// The bar struck as its recording was; with a variation, struck again a little differently (the
// bar, its tube and its tuning stay the same).
BarTake takeOf(const RecordedBar& bar, const StrikeVariation& variation = {});
} // namespace lumenharp::recordings
