#include "KnockChoice.h"

#include "Biquad.h"
#include "MalletKnock.h"
#include "Xorshift.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// Where a listener hears the knock's click part from its thud, over the strike's first 5 ms.
constexpr double splitHz = 2500.0;
constexpr double strikeSeconds = 0.005;
// The line the share follows over the range, and how far a kept strike may lie from it: two
// neighbours then differ by at most some 30 %.
constexpr double lowestBarShare = 0.025;
constexpr double highestBarShare = 0.08;
constexpr double recordedSemitones = 21.0; // C4 to A5, from place 0 to place 1
constexpr double semitonesPerOctave = 12.0;
constexpr double mostOffLine = 0.12;
// The share is read as recorded and as heard through a 3 ms fade-in, as the instrument's
// default mallet plays a recording: the knock's noise spreads its high band over those
// milliseconds differently on each strike, so a strike that meets the line one way can miss it
// the other. Through the fade the strike's first, brightest moment counts for less, so that
// reading lies lower: from 80 % of the line up to the line's own tolerance.
constexpr double fadeInSeconds = 0.003;
constexpr double leastFadedOfLine = 0.8;
// Most bars meet the line within some 15 strikes (F#4, the hardest to please, at its 65th);
// should one not within this many, the strike nearest the line is kept.
constexpr int mostStrikes = 200;

// The share of the samples' energy above the split, through a fourth-order Butterworth high-pass.
double shareAbove(const std::vector<double>& samples, double split, double sampleRate)
{
    Biquad first = highPass(split, butterworthQs[0], sampleRate);
    Biquad second = highPass(split, butterworthQs[1], sampleRate);
    double highEnergy = 0.0, energy = 0.0;
    for (const double x : samples)
    {
        const double high = second.process(first.process(x));
        highEnergy += high * high;
        energy += x * x;
    }
    return energy > 0.0 ? highEnergy / energy : 0.0;
}

// How far, in log, a strike's two readings lie outside their bands around the line (0 inside).
double missOf(const std::vector<double>& modes, const std::array<std::vector<double>, numMicrophones>& knock,
              double knockLevel, double line, double split, double sampleRate)
{
    const auto frames = std::min(static_cast<std::size_t>(std::lround(strikeSeconds * sampleRate)), modes.size());
    std::vector<double> plain(frames), fadedIn(frames);
    for (std::size_t n = 0; n < frames; ++n)
    {
        plain[n] = modes[n] + knockLevel * knock[0][n];
        fadedIn[n] = plain[n] * std::min(1.0, static_cast<double>(n + 1) / (fadeInSeconds * sampleRate));
    }
    auto outside = [](double share, double least, double most) {
        return share < least ? std::log(least / share) : share > most ? std::log(share / most) : 0.0;
    };
    return outside(shareAbove(plain, split, sampleRate), (1.0 - mostOffLine) * line, (1.0 + mostOffLine) * line)
           + outside(shareAbove(fadedIn, split, sampleRate), leastFadedOfLine * line, (1.0 + mostOffLine) * line);
}
} // namespace

std::array<std::vector<double>, numMicrophones> chooseKnock(const std::vector<double>& modes, std::uint64_t seed,
                                                            double thudBottomHz, double knockLevel, double place,
                                                            double sampleRate)
{
    const double line = lowestBarShare * std::pow(highestBarShare / lowestBarShare, std::min(place, 1.0));
    const double split = splitHz * std::exp2(std::max(place - 1.0, 0.0) * recordedSemitones / semitonesPerOctave);
    Xorshift nextSeeds(seed);
    std::array<std::vector<double>, numMicrophones> best;
    double bestMiss = 0.0;
    std::uint64_t strikeSeed = seed;
    for (int strike = 0; strike < mostStrikes; ++strike, strikeSeed = nextSeeds.next())
    {
        auto knock = makeMalletKnock(strikeSeed, thudBottomHz, sampleRate);
        const double miss = missOf(modes, knock, knockLevel, line, split, sampleRate);
        if (strike == 0 || miss < bestMiss)
        {
            best = std::move(knock);
            bestMiss = miss;
        }
        if (miss == 0.0)
            break;
    }
    return best;
}
} // namespace lumenharp::recordings
