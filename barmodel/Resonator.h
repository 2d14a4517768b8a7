#pragma once

#include <array>
#include <complex>

namespace lumenharp::recordings
{
// The closed tube under the bar, tuned close to its fundamental and coupled to it through the air
// at its mouth. Bar and tube trade energy: once struck, the bar fills the tube within some tens of
// milliseconds, and the tube, which radiates far better than the bar, makes the fundamental bloom;
// then the pair settles into one long ring, which the tube's losses make a little shorter than the
// bar's own. Together they ring as two normal modes: a long one at the fundamental's pitch and a
// short one just off it, each with its own weight in the sound.
struct NormalMode
{
    std::complex<double> pole;   // per second: -decay rate + i * angular offset from the fundamental
    std::complex<double> weight; // how much of the mode the microphones hear, against the bar's 1
};

struct CoupledTube
{
    std::array<NormalMode, 2> modes; // the long ring first
};

struct TubeSettings
{
    double q;         // the tube's own quality factor
    double share;     // the part of the long ring's losses that the tube takes from the bar
    double detuning;  // the tube's own tuning off the bar's, against the tube's decay rate
    double bloom;     // how far the fundamental swells over its level at the strike, as a ratio
};

// The pair for a fundamental at hz that, with the tube, rings for ringSeconds (60 dB down); the
// long mode lies exactly at hz.
CoupledTube coupleTube(double hz, double ringSeconds, const TubeSettings& settings);

// The fundamental's envelope t seconds after an ideal strike, 1 at the strike, and the top it
// reaches.
double tubeEnvelope(const CoupledTube& tube, double t);
double tubeEnvelopePeak(const CoupledTube& tube);
} // namespace lumenharp::recordings
