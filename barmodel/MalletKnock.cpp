#include "MalletKnock.h"

#include "Biquad.h"
#include "Xorshift.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// A yarn mallet meets the bar with a dull "tock": the knock swells over 0.4 ms, while the yarn
// is pressed flat, and its crack dies with a time constant of 3 to 4.5 ms; the wood under the
// mallet rings on in two broad resonances for a little longer, 10 to 13 dB under the crack,
// with a time constant of 5 to 8 ms. So the knock is over within some 30 ms. It is computed for
// 200 ms, by when even the resonances have fallen by some 100 dB, far under the 24-bit floor.
constexpr double riseSeconds = 0.0004;
constexpr double leastCrackSeconds = 0.003;
constexpr double mostCrackSeconds = 0.0045;
constexpr double leastBodySeconds = 0.005;
constexpr double mostBodySeconds = 0.008;
constexpr double leastBodyLevel = 0.22; // -13 dB
constexpr double mostBodyLevel = 0.32;  // -10 dB
constexpr double knockSeconds = 0.2;

// The yarn takes the top off the knock as it does off the bar's modes: the noise is low-passed
// by a fourth-order Butterworth filter (24 dB an octave) at 1.8 kHz, or 1.15 times the thud's
// bottom where that lies higher, so the knock's energy lies below a few kilohertz and the band
// above 5 kHz gets almost nothing: no hiss. Below, a fourth-order high-pass at the thud's bottom
// (the caller's, an octave or so over the fundamental) keeps the knock off the fundamental, whose
// swell it would otherwise blur. Two broad resonances of the wood and the frame (Q 0.8 to 1.5),
// from 1.1 times the thud's bottom to 0.7 of the low-pass, give each bar's knock its own colour,
// each with its own strength at each microphone; the plain filtered noise sounds under them at
// 0.6.
constexpr double yarnCutoffHz = 1800.0;
constexpr double yarnOverThud = 1.15;
constexpr int numResonances = 2;
constexpr double resonanceBottomOverThud = 1.1;
constexpr double resonanceTopOverYarn = 0.7;
constexpr double leastQ = 0.8;
constexpr double mostQ = 1.5;
constexpr double leastResonanceGain = 0.6;
constexpr double plainNoiseGain = 0.6;

} // namespace

std::array<std::vector<double>, numMicrophones> makeMalletKnock(std::uint64_t seed, double thudBottomHz, double sampleRate)
{
    const double yarnHz = std::max(yarnCutoffHz, yarnOverThud * thudBottomHz);
    const double lowestResonanceHz = resonanceBottomOverThud * thudBottomHz;
    const double highestResonanceHz = resonanceTopOverYarn * yarnHz;
    Xorshift random(seed);
    const double crackSeconds = random.nextBetween(leastCrackSeconds, mostCrackSeconds);
    const double bodySeconds = random.nextBetween(leastBodySeconds, mostBodySeconds);
    const double bodyLevel = random.nextBetween(leastBodyLevel, mostBodyLevel);
    std::vector<Biquad> resonances;
    std::array<std::array<double, numResonances>, numMicrophones> gains {};
    for (int r = 0; r < numResonances; ++r)
    {
        // Spread in log frequency, so every knock is a thud of its own.
        const double hz = lowestResonanceHz * std::pow(highestResonanceHz / lowestResonanceHz, random.nextBetween(0.0, 1.0));
        resonances.push_back(bandPass(hz, random.nextBetween(leastQ, mostQ), sampleRate));
        for (auto& micGains : gains)
            micGains[static_cast<std::size_t>(r)] = random.nextBetween(leastResonanceGain, 1.0);
    }
    // One fourth-order low-pass for the crack heard plainly, one for what drives the resonances.
    auto yarnFilter = [&] {
        return std::array<Biquad, 4> { highPass(thudBottomHz, butterworthQs[0], sampleRate),
                                       highPass(thudBottomHz, butterworthQs[1], sampleRate),
                                       lowPass(yarnHz, butterworthQs[0], sampleRate),
                                       lowPass(yarnHz, butterworthQs[1], sampleRate) };
    };
    auto plainYarn = yarnFilter();
    auto drivingYarn = yarnFilter();
    auto throughYarn = [](std::array<Biquad, 4>& sections, double x) {
        for (Biquad& section : sections)
            x = section.process(x);
        return x;
    };

    const auto frames = static_cast<std::size_t>(std::lround(knockSeconds * sampleRate));
    std::array<std::vector<double>, numMicrophones> knock;
    for (auto& channel : knock)
        channel.assign(frames, 0.0);
    double peak = 0.0;
    for (std::size_t n = 0; n < frames; ++n)
    {
        const double t = static_cast<double>(n) / sampleRate;
        const double rise = 1.0 - std::exp(-t / riseSeconds);
        const double crack = rise * std::exp(-t / crackSeconds);
        const double body = rise * bodyLevel * std::exp(-t / bodySeconds);
        // The crack and the wood's ring share one noise, so they are one knock.
        const double noise = random.nextBipolar();
        const double plain = throughYarn(plainYarn, crack * noise);
        // The resonances hear the noise through the yarn as well: their own skirts fall only
        // 6 dB an octave, which would let the noise through to the top of the band.
        const double driving = throughYarn(drivingYarn, (crack + body) * noise);
        std::array<double, numResonances> bands {};
        for (std::size_t r = 0; r < bands.size(); ++r)
            bands[r] = resonances[r].process(driving);
        for (std::size_t c = 0; c < knock.size(); ++c)
        {
            double sum = plainNoiseGain * plain;
            for (std::size_t r = 0; r < bands.size(); ++r)
                sum += gains[c][r] * bands[r];
            knock[c][n] = sum;
            peak = std::max(peak, std::abs(sum));
        }
    }
    for (auto& channel : knock)
        for (double& sample : channel)
            sample /= peak;
    return knock;
}
} // namespace lumenharp::recordings
