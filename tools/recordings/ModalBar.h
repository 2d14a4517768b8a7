#pragma once

#include <array>
#include <complex>

namespace lumenharp::recordings
{
// The bar's three tuned bending modes, as multiples of the fundamental. The maker undercuts a
// marimba bar so that they fall at 1 : 3.99 : 10.65 (two octaves and a bit over three octaves and
// a third above the fundamental) instead of the clanky 1 : 2.76 : 5.40 of a plain bar.
inline constexpr int numModes = 3;
inline constexpr std::array<double, numModes> modeRatios { 1.0, 3.99, 10.65 };

// How one bar is struck.
struct Strike
{
    double rootHz;                 // the fundamental, exactly
    double fundamentalRingSeconds; // time for the fundamental to fall by 60 dB
    double position;               // where along the bar the mallet lands, 0 = one end, 1 = the other
    double contactSeconds;         // how long the mallet stays on the bar
};

// A struck bar as a sum of modes. Each mode is an exponentially decaying sinusoid driven by the
// mallet's half-sine force pulse; the response is worked out in closed form, so it has no
// filter-state error and starts at exactly zero at the moment of the strike.
class ModalBar
{
public:
    explicit ModalBar(const Strike& strike);

    // The sound of the bar t seconds after the strike (zero before it), as heard by a microphone
    // that picks each mode up with the given gain.
    double pressure(double t, const std::array<double, numModes>& micGains) const;

private:
    struct Mode
    {
        std::complex<double> pole;         // -decay rate + i * angular frequency, per second
        std::complex<double> afterContact; // the mode's complex amplitude once the mallet has left
        double weight;                     // how strongly the strike excites it and it radiates
    };

    // The integral of the force pulse against the mode's decaying phasor over the first u seconds.
    std::complex<double> drive(const Mode& mode, double u) const;
    double modeAt(const Mode& mode, double t) const;

    std::array<Mode, numModes> modes;
    double contactSeconds;
    double pulseOmega; // the half-sine's angular frequency: half a cycle over the contact time
};
} // namespace lumenharp::recordings
