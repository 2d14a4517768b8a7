#include "MalletPulse.h"

#include <algorithm>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;
} // namespace

MalletPulse::MalletPulse(double contactSeconds, double coreFraction, double coreForce)
    : pulses { { { 0.0, contactSeconds, 1.0 },
                 // The core pulse sits in the middle of the contact.
                 { 0.5 * contactSeconds * (1.0 - coreFraction), contactSeconds * coreFraction, coreForce } } },
      contact(contactSeconds)
{
}

std::complex<double> MalletPulse::drive(std::complex<double> pole, double u) const
{
    const std::complex<double> i(0.0, 1.0);
    std::complex<double> sum(0.0, 0.0);
    for (const HalfSine& pulse : pulses)
    {
        const double v = std::clamp(u - pulse.start, 0.0, pulse.duration);
        if (v <= 0.0)
            continue;
        // sin(w v) = (e^{iwv} - e^{-iwv}) / 2i; against e^{-pole v} each half integrates in closed
        // form, and the pulse's late start multiplies the whole by e^{-pole start}.
        const double omega = pi / pulse.duration;
        const std::complex<double> up = i * omega - pole;
        const std::complex<double> down = -i * omega - pole;
        const std::complex<double> rising = (std::exp(up * v) - 1.0) / up;
        const std::complex<double> falling = (std::exp(down * v) - 1.0) / down;
        sum += pulse.force * std::exp(-pole * pulse.start) * (rising - falling) / (2.0 * i);
    }
    return sum;
}
} // namespace lumenharp::recordings
