#pragma once

#include <array>
#include <complex>

namespace lumenharp::recordings
{
// The force of a yarn mallet on the bar: the soft yarn winding gives a broad half-sine pulse
// over the whole contact, and near the middle of it, where the yarn is pressed flat, the hard
// core adds a short, narrower half-sine. The two pulses' spectra have their nulls in different
// places, so the sum rolls off smoothly above about 1 / contact time instead of notching out a
// mode that happens to fall on a null of one pulse.
class MalletPulse
{
public:
    MalletPulse(double contactSeconds, double coreFraction, double coreForce);

    double contactSeconds() const { return contact; }

    // The integral of the force against e^(-pole t) over the first u seconds of the contact
    // (the whole contact for u past its end): how far a mode with this pole has been driven.
    std::complex<double> drive(std::complex<double> pole, double u) const;

private:
    struct HalfSine
    {
        double start;    // seconds after the first touch
        double duration; // seconds
        double force;    // the peak, against the yarn pulse's 1
    };
    std::array<HalfSine, 2> pulses;
    double contact;
};
} // namespace lumenharp::recordings
