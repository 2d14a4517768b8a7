#include "ModalBar.h"

#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// ln(1000): a mode that falls by 60 dB in T seconds decays at ln(1000) / T per second.
constexpr double ln1000 = 6.90775527898213705205;

// Each mode's decay rate is the fundamental's times its frequency ratio to this power: the bar's
// losses grow with frequency, so the second mode dies away about 6 times and the third about 22
// times faster. The resonator tube under the bar feeds only the fundamental, which is why it
// rings so much longer than the upper modes.
constexpr double decayRateExponent = 1.3;

// The higher modes reach the microphone more strongly for the same motion (the bar is a small
// radiator, more efficient as the wavelength shrinks): their weight grows with the square root of
// the frequency ratio. With the recordings' mallet and strike point this puts the second mode
// 8 to 13 dB and the third 19 to 22 dB under the fundamental just after the strike.
constexpr double radiationExponent = 0.5;

// The first three free-free bending modes of a bar: their eigenvalues (beta * length) and the
// mode shapes at a point along the bar. The undercut of a tuned bar shifts the nodes a little,
// but these are close enough to weigh the modes by where the mallet lands.
constexpr std::array<double, numModes> betaL { 4.73004074486270, 7.85320462409584, 10.99560783800167 };

double modeShape(int mode, double position)
{
    const double b = betaL[static_cast<std::size_t>(mode)];
    const double sigma = (std::cosh(b) - std::cos(b)) / (std::sinh(b) - std::sin(b));
    const double x = b * position;
    // Halved so that the free ends move by one unit.
    return 0.5 * (std::cosh(x) + std::cos(x) - sigma * (std::sinh(x) + std::sin(x)));
}
} // namespace

ModalBar::ModalBar(const Strike& strike)
    : contactSeconds(strike.contactSeconds), pulseOmega(pi / strike.contactSeconds)
{
    const double fundamentalDecayRate = ln1000 / strike.fundamentalRingSeconds;
    for (int k = 0; k < numModes; ++k)
    {
        const double ratio = modeRatios[static_cast<std::size_t>(k)];
        Mode& mode = modes[static_cast<std::size_t>(k)];
        const double decayRate = fundamentalDecayRate * std::pow(ratio, decayRateExponent);
        const double omega = 2.0 * pi * strike.rootHz * ratio;
        mode.pole = { -decayRate, omega };
        mode.weight = modeShape(k, strike.position) * std::pow(ratio, radiationExponent);
        mode.afterContact = drive(mode, contactSeconds);
    }
}

std::complex<double> ModalBar::drive(const Mode& mode, double u) const
{
    // The force is sin(w t) = (e^{iwt} - e^{-iwt}) / 2i over the contact; against e^{-pole t}
    // each half integrates in closed form.
    const std::complex<double> i(0.0, 1.0);
    const std::complex<double> up = i * pulseOmega - mode.pole;
    const std::complex<double> down = -i * pulseOmega - mode.pole;
    const std::complex<double> rising = (std::exp(up * u) - 1.0) / up;
    const std::complex<double> falling = (std::exp(down * u) - 1.0) / down;
    return (rising - falling) / (2.0 * i);
}

double ModalBar::modeAt(const Mode& mode, double t) const
{
    if (t <= 0.0)
        return 0.0;
    // While the mallet is on the bar the drive is still building up; afterwards the mode rings
    // freely at exactly its own frequency.
    const std::complex<double> amplitude = t < contactSeconds ? drive(mode, t) : mode.afterContact;
    const double decay = std::exp(mode.pole.real() * t);
    const double phase = mode.pole.imag() * t;
    // Im(amplitude * e^{i phase}), the displacement-like response of the mode.
    return decay * (amplitude.real() * std::sin(phase) + amplitude.imag() * std::cos(phase));
}

double ModalBar::pressure(double t, const std::array<double, numModes>& micGains) const
{
    double sum = 0.0;
    for (int k = 0; k < numModes; ++k)
    {
        const Mode& mode = modes[static_cast<std::size_t>(k)];
        sum += micGains[static_cast<std::size_t>(k)] * mode.weight * modeAt(mode, t);
    }
    return sum;
}
} // namespace lumenharp::recordings
