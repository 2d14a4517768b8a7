#include "Resonator.h"

#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;
// ln(1000): a mode that falls by 60 dB in T seconds decays at ln(1000) / T per second.
constexpr double ln1000 = 6.90775527898213705205;
// Bisection halves the bracket each step; 60 steps take it far below a double's precision.
constexpr int bisectionSteps = 60;
// A swell gain far beyond any tube's: the top of the search.
constexpr double largestGain = 100.0;
} // namespace

double swellEnvelope(const Swell& swell, double ringSeconds, double t)
{
    return std::exp(-ln1000 / ringSeconds * t) * (1.0 + swell.gain - swell.gain * std::exp(-swell.rate * t));
}

double swellPeak(const Swell& swell, double ringSeconds)
{
    // The top lies where the swell's rise meets the decay:
    // (1 + g) a e^{-a t} = g (a + r) e^{-(a + r) t}.
    const double a = ln1000 / ringSeconds;
    const double ratio = swell.gain * (a + swell.rate) / ((1.0 + swell.gain) * a);
    if (swell.gain <= 0.0 || ratio <= 1.0)
        return 1.0; // no swell: the envelope only falls from its start
    const double t = std::log(ratio) / swell.rate;
    return swellEnvelope(swell, ringSeconds, t);
}

Swell swellFor(double hz, double q, double ringSeconds, double peakDecibels)
{
    // A resonator of quality factor q decays at pi f / q per second; it fills at that rate less
    // the bar's own.
    Swell swell { 0.0, pi * hz / q - ln1000 / ringSeconds };
    const double target = std::pow(10.0, peakDecibels / 20.0);
    double low = 0.0, high = largestGain;
    for (int step = 0; step < bisectionSteps; ++step)
    {
        swell.gain = 0.5 * (low + high);
        (swellPeak(swell, ringSeconds) < target ? low : high) = swell.gain;
    }
    swell.gain = 0.5 * (low + high);
    return swell;
}
} // namespace lumenharp::recordings
