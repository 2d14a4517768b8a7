#include "MalletKnock.h"

#include "Xorshift.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The knock swells over 0.25 ms; its crack dies with a time constant of 3 to 5 ms, over a
// rattling tail of the strike in its high resonances, 8 to 10 dB under it, that dies with a time
// constant of 22 to 28 ms.
// So the knock is heard for some 10 to 40 ms and falls by 20 dB within about 50 ms, whatever the
// bar rings with. It is computed for 600 ms, by when the tail has fallen by 180 dB, far under the
// 24-bit floor.
constexpr double riseSeconds = 0.00025;
constexpr double leastCrackSeconds = 0.003;
constexpr double mostCrackSeconds = 0.005;
constexpr double leastTailSeconds = 0.022;
constexpr double mostTailSeconds = 0.028;
constexpr double leastTailLevel = 0.32; // -10 dB
constexpr double mostTailLevel = 0.4;   // -8 dB
constexpr double knockSeconds = 0.6;

// Four broad resonances (Q 1.5 to 4), each with its own strength at each microphone: two between
// 500 Hz and 2.5 kHz for the thud, two between 5 and 9 kHz for the click, clear of the bar's
// weak modes and the tube's overtones in between; and a wide band of the raw noise, low-passed at
// 6 kHz, for the hiss of the yarn, about 2 dB under them.
constexpr int numResonances = 4;
constexpr double lowestResonanceHz = 500.0;
constexpr double thudTopHz = 2500.0;
constexpr double clickBottomHz = 5000.0;
constexpr double highestResonanceHz = 9000.0;
constexpr double leastQ = 1.5;
constexpr double mostQ = 4.0;
constexpr double leastResonanceGain = 0.3;
// The high resonances ring 3.5 dB stronger: the click a listener hears over the bar's upper modes.
constexpr double clickLift = 1.5;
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
    const double crackSeconds = random.nextBetween(leastCrackSeconds, mostCrackSeconds);
    const double tailSeconds = random.nextBetween(leastTailSeconds, mostTailSeconds);
    const double tailLevel = random.nextBetween(leastTailLevel, mostTailLevel);
    std::vector<BandPass> resonances;
    std::array<std::array<double, numResonances>, numMicrophones> gains {};
    for (int r = 0; r < numResonances; ++r)
    {
        // Half of them for the thud, half for the click, so every knock has both.
        const double lowHz = r < numResonances / 2 ? lowestResonanceHz : clickBottomHz;
        const double highHz = r < numResonances / 2 ? thudTopHz : highestResonanceHz;
        const double hz = lowHz * std::pow(highHz / lowHz, random.nextBetween(0.0, 1.0));
        resonances.emplace_back(hz, random.nextBetween(leastQ, mostQ), sampleRate);
        for (auto& micGains : gains)
            micGains[static_cast<std::size_t>(r)] = random.nextBetween(leastResonanceGain, 1.0) * (r < numResonances / 2 ? 1.0 : clickLift);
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
        const double rise = 1.0 - std::exp(-t / riseSeconds);
        const double crack = rise * std::exp(-t / crackSeconds);
        const double tail = rise * tailLevel * std::exp(-t / tailSeconds);
        const double noise = random.nextBipolar();
        // Only the high resonances rattle on: the tail is a click's, and leaves the bar's weak
        // low modes clear of noise.
        std::array<double, numResonances> bands {};
        for (std::size_t r = 0; r < bands.size(); ++r)
            bands[r] = resonances[r].process((static_cast<int>(r) < numResonances / 2 ? crack : crack + tail) * noise);
        hiss += hissCoefficient * (crack * noise - hiss);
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
