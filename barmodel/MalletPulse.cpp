#include "MalletPulse.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// (t / w)^2 e^(-t / w) stays above a tenth of its peak (4 e^-2, at t = 2 w) from 0.27 w to 6.7 w:
// for some 6.4 widths.
constexpr double widthsPerContact = 6.4;
// By 24 widths the force has fallen to 4e-8 of its peak and all but 1e-8 of the push is
// delivered, under the 24-bit floor of the recordings.
constexpr double widthsToSettle = 24.0;
} // namespace

MalletPulse::MalletPulse(double contactSeconds)
    : width(contactSeconds / widthsPerContact), settled(widthsToSettle * contactSeconds / widthsPerContact)
{
}

std::complex<double> MalletPulse::drive(std::complex<double> pole, double u) const
{
    // The integral of (t / w)^2 e^(-s t) from 0 to u, with s = 1 / w + pole, in closed form:
    // (2 - e^(-s u) ((s u)^2 + 2 s u + 2)) / (w^2 s^3).
    const double v = std::clamp(u, 0.0, settled);
    const std::complex<double> s = 1.0 / width + pole;
    const std::complex<double> su = s * v;
    return (2.0 - std::exp(-su) * (su * su + 2.0 * su + 2.0)) / (width * width * s * s * s);
}
double MalletPulse::force(double t) const
{
    const double x = t / width;
    return t <= 0.0 || t >= settled ? 0.0 : x * x * std::exp(-x);
}

double MalletPulse::forceRate(double t) const
{
    const double x = t / width;
    return t <= 0.0 || t >= settled ? 0.0 : (2.0 - x) * x * std::exp(-x) / width;
}
} // namespace lumenharp::recordings
