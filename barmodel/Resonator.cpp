#include "Resonator.h"

#include <algorithm>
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
// The search for the coupling reaches ten times the tube's decay rate, far past any real tube's.
constexpr double largestCoupling = 10.0;
// No tube's mouth radiates its fundamental fifty times as well as the bar: the search for the
// radiation stops there.
constexpr double largestRadiation = 50.0;
// The envelope's top is looked for over the first 300 ms, every tenth of a millisecond: the bloom
// lies within a few tens of milliseconds.
constexpr double peakSearchSeconds = 0.3;
constexpr double peakSearchStep = 0.0001;

// The two normal modes of the bar (its own decay rate barRate) coupled to the tube.
std::array<std::complex<double>, 2> polesOf(double barRate, double tubeRate, double kappa, double delta)
{
    // dx/dt = -barRate x + i kappa y,  dy/dt = (-tubeRate + i delta) y + i kappa x.
    const std::complex<double> trace(-barRate - tubeRate, delta);
    const std::complex<double> determinant = barRate * std::complex<double>(tubeRate, -delta) + kappa * kappa;
    const std::complex<double> root = std::sqrt(0.25 * trace * trace - determinant);
    std::array<std::complex<double>, 2> poles { 0.5 * trace + root, 0.5 * trace - root };
    if (poles[0].real() < poles[1].real())
        std::swap(poles[0], poles[1]);
    return poles;
}
} // namespace

CoupledTube coupleTube(double hz, double ringSeconds, const TubeSettings& settings)
{
    // A resonator of quality factor q decays at pi f / q per second.
    const double tubeRate = pi * hz / settings.q;
    const double delta = settings.detuning * tubeRate;
    const double ringRate = ln1000 / ringSeconds;
    const double barRate = (1.0 - settings.share) * ringRate;

    // The coupling that drains the bar just enough to make the long ring last ringSeconds: the
    // drain grows with the coupling, and never needs more than a few times the tube's own rate.
    double low = 0.0, high = largestCoupling * tubeRate, kappa = 0.0;
    for (int step = 0; step < bisectionSteps; ++step)
    {
        kappa = 0.5 * (low + high);
        (-polesOf(barRate, tubeRate, kappa, delta)[0].real() < ringRate ? low : high) = kappa;
    }
    const auto poles = polesOf(barRate, tubeRate, kappa, delta);

    // Struck on the bar: x(0) = 1, y(0) = 0. Each mode's share of x is a_k, of y is
    // a_k (pole_k + barRate) / (i kappa); the sound is x + radiation y.
    const std::complex<double> i(0.0, 1.0);
    const std::complex<double> longShare = -(poles[1] + barRate) / (poles[0] - poles[1]);
    const std::array<std::complex<double>, 2> shares { longShare, 1.0 - longShare };
    // The long mode sets the pitch: both are heard from the fundamental's own frequency.
    const double pitchOffset = poles[0].imag();
    auto heardWith = [&](double radiation) {
        CoupledTube tube;
        for (std::size_t k = 0; k < poles.size(); ++k)
        {
            const std::complex<double> inTube = shares[k] * (poles[k] + barRate) / (i * kappa);
            tube.modes[k] = { poles[k] - i * pitchOffset, shares[k] + radiation * inTube };
        }
        return tube;
    };

    // The mouth's radiation that makes the fundamental swell to `bloom` times its level at the
    // strike (1, the bar's own): the better the mouth radiates, the higher the swell.
    double quiet = 0.0, loud = largestRadiation;
    for (int step = 0; step < bisectionSteps; ++step)
    {
        const double radiation = 0.5 * (quiet + loud);
        (tubeEnvelopePeak(heardWith(radiation)) < settings.bloom ? quiet : loud) = radiation;
    }
    return heardWith(0.5 * (quiet + loud));
}

double tubeEnvelope(const CoupledTube& tube, double t)
{
    std::complex<double> sum(0.0, 0.0);
    for (const NormalMode& mode : tube.modes)
        sum += mode.weight * std::exp(mode.pole * t);
    return std::abs(sum);
}

double tubeEnvelopePeak(const CoupledTube& tube)
{
    double peak = 0.0;
    for (double t = 0.0; t < peakSearchSeconds; t += peakSearchStep)
        peak = std::max(peak, tubeEnvelope(tube, t));
    return peak;
}
} // namespace lumenharp::recordings
