#pragma once

#include "MalletPulse.h"
#include "Resonator.h"

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace lumenharp::recordings
{
inline constexpr int numMicrophones = 2;

// One resonance of the bar (or of its resonator tube) as the recording hears it.
struct ModeSpec
{
    double hz;
    double ringSeconds; // time for the mode on its own to fall by 60 dB
    double level;       // amplitude for an infinitely short strike, against the fundamental's 1
    // How each microphone picks the mode up: a gain and a phase, which differ from mode to mode
    // with where the microphone stands against the mode's pattern of radiation.
    std::array<std::complex<double>, numMicrophones> micGains;
    // The fundamental swells as its tube fills: when set, the mode rings under the envelope of
    // the bar and tube together instead of its own plain decay, at its own pitch throughout.
    std::optional<CoupledTube> swell;
};

// A struck bar as a sum of modes. Each mode is an exponentially decaying sinusoid driven by the
// mallet's force pulse; the response is worked out in closed form, so it has no filter-state error,
// starts at exactly zero at the strike and rings at exactly its own frequency once the mallet has
// left. The mallet's spectrum weighs the modes against the fundamental: a longer contact darkens.
class ModalBar
{
public:
    ModalBar(const std::vector<ModeSpec>& modes, const MalletPulse& mallet);

    // The sound at both microphones t seconds after the strike (zero before it).
    std::array<double, numMicrophones> pressure(double t) const;

private:
    struct Mode
    {
        ModeSpec spec;
        std::complex<double> pole;         // -decay rate + i * angular frequency, per second
        std::complex<double> afterContact; // the drive once the mallet has left, scaled by the level
        double scale;                      // the level over the mode's own drive
    };

    std::vector<Mode> modes;
    MalletPulse mallet;
};
} // namespace lumenharp::recordings
