#include "StrikeVariation.h"

#include "Xorshift.h"

namespace lumenharp::recordings
{
namespace
{
// A player who means to strike the same spot lands within some millimetres of it: 0.3 % to 0.8 %
// of the bar's length to either side (about 1 to 3 mm on a 40 cm bar), which moves the upper
// modes' levels by a fraction of a decibel to a decibel or so, never the fundamental's.
constexpr double leastStrikeShift = 0.003;
constexpr double mostStrikeShift = 0.008;
// A stroke a little firmer or looser keeps the yarn on the bar 2 % to 5 % shorter or longer:
// the strike is a shade brighter or darker, its level and pitch the same.
constexpr double leastContactChange = 0.02;
constexpr double mostContactChange = 0.05;

// Each take draws from its own fixed state of the generator ("Lumentak" in ASCII), mixed with the
// note and the take by the golden-ratio constant and another odd constant of Vigna's, so that no
// two takes start near each other.
constexpr std::uint64_t variationSeed = 0x4C756D656E74616BULL;
constexpr std::uint64_t noteMixer = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t takeMixer = 0xBF58476D1CE4E5B9ULL;

double eitherSide(Xorshift& random, double least, double most)
{
    const double amount = random.nextBetween(least, most);
    return random.nextBipolar() < 0.0 ? -amount : amount;
}
} // namespace

StrikeVariation strikeVariationOf(const RecordedBar& bar, int take)
{
    if (take <= 1)
        return {};
    Xorshift random(variationSeed ^ (noteMixer * static_cast<std::uint64_t>(bar.rootNote))
                    ^ (takeMixer * static_cast<std::uint64_t>(take)));
    StrikeVariation variation;
    variation.strikeShift = eitherSide(random, leastStrikeShift, mostStrikeShift);
    variation.contactFactor = 1.0 + eitherSide(random, leastContactChange, mostContactChange);
    variation.knockSeedMix = random.next();
    return variation;
}
} // namespace lumenharp::recordings
