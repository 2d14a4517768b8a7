#pragma once

#include <vector>

// What a listener hears in the first tens of milliseconds of a struck bar: how bright the strike
// is, how much hiss rides on it and how soon that is gone. Taken from the samples of one channel
// that start at the strike.
namespace lumenharp::testing
{
// The share of the energy of the first `seconds` that lies above `hz` (the signal through a
// fourth-order Butterworth high-pass at hz, against the signal itself).
double energyShareAbove(const std::vector<float>& samples, double sampleRate, double seconds, double hz);

// The power-weighted mean frequency of the Hann-windowed first `seconds`, in hertz.
double spectralCentroid(const std::vector<float>& samples, double sampleRate, double seconds);

// The noise between 5 and 20 kHz in 5 ms frames stepped by 1 ms, the first centred at 3 ms, each
// in dB under the loudest frame of the note's first 300 ms. A frame's noise is the median power
// of its bins in the band (over ln 2, the mean of noise whose bins scatter as noise does) times
// their number: the median passes over the few partials of the bar that lie in the band, so what
// it reads is the hiss alone.
struct NoiseTrack
{
    double firstCentreSeconds;
    double stepSeconds;
    std::vector<double> decibels;

    double at(double seconds) const;
    double lastCentreSeconds() const;
};
NoiseTrack highBandNoise(const std::vector<float>& samples, double sampleRate);
// The same over a band from lowestHz to 20 kHz.
NoiseTrack highBandNoise(const std::vector<float>& samples, double sampleRate, double lowestHz);
} // namespace lumenharp::testing
