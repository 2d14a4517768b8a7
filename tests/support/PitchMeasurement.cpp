#include "PitchMeasurement.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace lumenharp::testing
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// The search reaches 80 cents either side of the expected pitch: a mistuned partial is still
// found, the neighbouring semitone's is not.
constexpr double searchCents = 80.0;

// The grid steps a quarter of a DFT bin: the Hann window's main lobe is four bins wide, so the
// best grid point always lies on the true peak's lobe, within a step of the top.
constexpr double gridStepsPerBin = 4.0;

// Golden-section search stops once the bracket is a millionth of a bin wide: a bin of a 0.3 s
// window is 3.3 Hz, so the answer is settled to a few microhertz, far below a thousandth of a cent.
constexpr double refineToBins = 1.0e-6;

// 1 / golden ratio, the fraction by which golden-section search shrinks its bracket each step.
const double invPhi = (std::sqrt(5.0) - 1.0) / 2.0;

// The squared magnitude of the windowed signal's spectrum at one frequency.
double powerAt(const std::vector<double>& windowed, double hz, double sampleRate)
{
    const double omega = 2.0 * pi * hz / sampleRate;
    const std::complex<double> step(std::cos(omega), -std::sin(omega));
    std::complex<double> phasor(1.0, 0.0);
    std::complex<double> sum(0.0, 0.0);
    for (std::size_t n = 0; n < windowed.size(); ++n)
    {
        sum += windowed[n] * phasor;
        phasor *= step;
        // Re-anchor the rotating phasor every 1024 samples so that rounding does not build up.
        if ((n & 1023) == 1023)
            phasor = std::polar(1.0, -omega * static_cast<double>(n + 1));
    }
    return std::norm(sum);
}
} // namespace

double centsBetween(double hz, double referenceHz)
{
    // 1200 cents to the octave.
    return 1200.0 * std::log2(hz / referenceHz);
}

double measureFundamentalHz(const float* samples, int numSamples, double sampleRate, double expectedHz)
{
    if (samples == nullptr || numSamples < 2 || sampleRate <= 0.0 || expectedHz <= 0.0)
        return 0.0;

    std::vector<double> windowed(static_cast<std::size_t>(numSamples));
    const double span = numSamples - 1;
    for (int n = 0; n < numSamples; ++n)
    {
        // The Hann window: its side lobes fall fast, so partials far off barely leak into the peak.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * pi * n / span);
        windowed[static_cast<std::size_t>(n)] = hann * samples[n];
    }

    const double binHz = sampleRate / numSamples;
    // 1200 cents to the octave.
    const double lowHz = expectedHz * std::exp2(-searchCents / 1200.0);
    const double highHz = expectedHz * std::exp2(searchCents / 1200.0);
    const double stepHz = binHz / gridStepsPerBin;
    const int steps = static_cast<int>(std::ceil((highHz - lowHz) / stepHz));

    double bestHz = lowHz;
    double bestPower = -1.0;
    for (int i = 0; i <= steps; ++i)
    {
        const double hz = std::min(lowHz + i * stepHz, highHz);
        const double power = powerAt(windowed, hz, sampleRate);
        if (power > bestPower)
        {
            bestPower = power;
            bestHz = hz;
        }
    }

    // Golden-section search for the top of the peak, within a grid step either side.
    double a = std::max(lowHz, bestHz - stepHz);
    double b = std::min(highHz, bestHz + stepHz);
    double c = b - invPhi * (b - a);
    double d = a + invPhi * (b - a);
    double powerC = powerAt(windowed, c, sampleRate);
    double powerD = powerAt(windowed, d, sampleRate);
    while (b - a > refineToBins * binHz)
    {
        if (powerC > powerD)
        {
            b = d;
            d = c;
            powerD = powerC;
            c = b - invPhi * (b - a);
            powerC = powerAt(windowed, c, sampleRate);
        }
        else
        {
            a = c;
            c = d;
            powerC = powerD;
            d = a + invPhi * (b - a);
            powerD = powerAt(windowed, d, sampleRate);
        }
    }
    return 0.5 * (a + b);
}
} // namespace lumenharp::testing
