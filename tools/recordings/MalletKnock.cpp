#include "MalletKnock.h"

#include "Xorshift.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The knock swells over 0.25 ms and dies with a time constant of 6 to 11 ms: 20 dB down after 14
// to 25 ms. It is computed for 250 ms, by when it has fallen by 190 dB, far under the 24-bit
// floor.
constexpr double riseSeconds = 0.00025;
constexpr double leastDecaySeconds = 0.006;
constexpr double mostDecaySeconds = 0.011;
constexpr double knockSeconds = 0.25;

// Four broad resonances somewhere between 500 Hz and 7 kHz (Q 1.5 to 4), each with its own
// strength at each microphone; and a wide band of the raw noise, low-passed at 6 kHz, for the
// hiss of the yarn, about 2 dB under them.
constexpr int numResonances = 4;
constexpr double lowestResonanceHz = 500.0;
constexpr double middleResonanceHz = 2500.0;
constexpr double highestResonanceHz = 7000.0;
constexpr double leastQ = 1.5;
constexpr double mostQ = 4.0;
constexpr double leastResonanceGain = 0.3;
constexpr double hissCutoffHz = 6000.0;
constexpr double hissGain = 0.8;

struct BandPass
{
    // A constant-peak band-pass biquad (the audio-EQ cookbook's), run from rest.
    BandPass(double hz, double q, double sampleRate)
    {
        const double w0 = 2.0 * pi * hz / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos(w0) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double process(double x)
    {
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    double b0, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
} // namespace

std::array<std::vector<double>, numMicrophones> makeMalletKnock(std::uint64_t seed, double sampleRate)
{
    Xorshift random(seed);
    const double decaySeconds = random.nextBetween(leastDecaySeconds, mostDecaySeconds);
    std::vector<BandPass> resonances;
    std::array<std::array<double, numResonances>, numMicrophones> gains {};
    for (int r = 0; r < numResonances; ++r)
    {
        // Half of them below the wood's 2.5 kHz, half above, so every knock has both a thud and a click.
        const double lowHz = r < numResonances / 2 ? lowestResonanceHz : middleResonanceHz;
        const double highHz = r < numResonances / 2 ? middleResonanceHz : highestResonanceHz;
        const double hz = lowHz * std::pow(highHz / lowHz, random.nextBetween(0.0, 1.0));
        resonances.emplace_back(hz, random.nextBetween(leastQ, mostQ), sampleRate);
        for (auto& micGains : gains)
            micGains[static_cast<std::size_t>(r)] = random.nextBetween(leastResonanceGain, 1.0);
    }
    const double hissCoefficient = 1.0 - std::exp(-2.0 * pi * hissCutoffHz / sampleRate);
    double hiss = 0.0;

    const auto frames = static_cast<std::size_t>(std::lround(knockSeconds * sampleRate));
    std::array<std::vector<double>, numMicrophones> knock;
    for (auto& channel : knock)
        channel.assign(frames, 0.0);
    double peak = 0.0;
    for (std::size_t n = 0; n < frames; ++n)
    {
        const double t = static_cast<double>(n) / sampleRate;
        const double envelope = (1.0 - std::exp(-t / riseSeconds)) * std::exp(-t / decaySeconds);
        const double x = envelope * random.nextBipolar();
        std::array<double, numResonances> bands {};
        for (std::size_t r = 0; r < bands.size(); ++r)
            bands[r] = resonances[r].process(x);
        hiss += hissCoefficient * (x - hiss);
        for (std::size_t c = 0; c < knock.size(); ++c)
        {
            double sum = hissGain * hiss;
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
