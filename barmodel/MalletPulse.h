#pragma once

#include <complex>

namespace lumenharp::recordings
{
// The force of a yarn mallet on the bar. The yarn is soft where it first touches and stiffens as
// it is pressed flat, so the force swells gently, peaks, and eases off over a longer tail as the
// mallet lifts away: f(t) = (t / w)^2 e^(-t / w). Its spectrum, 1 / (1 + i 2 pi f w)^3, falls
// smoothly by 18 dB an octave above about 1 / contact time, with no notch in it, so no mode is
// lost by landing on a null of the pulse, and a longer contact darkens the strike evenly.
class MalletPulse
{
public:
    // contactSeconds: the time the force stays above a tenth of its peak.
    explicit MalletPulse(double contactSeconds);

    // After this the force is far below anything a 24-bit recording holds: the mallet has left.
    double settledSeconds() const { return settled; }

    // The integral of the force against e^(-pole t) over the first u seconds (the whole pulse
    // for u past settledSeconds): how far a mode with this pole has been driven.
    std::complex<double> drive(std::complex<double> pole, double u) const;

    // The force t seconds after the first touch, 4 e^-2 at its peak, and how fast it changes.
    double force(double t) const;
    double forceRate(double t) const;

private:
    double width;   // w, seconds
    double settled; // seconds
};
} // namespace lumenharp::recordings
