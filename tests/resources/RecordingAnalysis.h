#pragma once

#include <vector>

// Measurements a listener's ear makes on a struck bar, taken from the samples of one channel.
namespace lumenharp::testing
{
struct SpectralPeak
{
    double hz;
    double decibels; // against the strongest peak of the same spectrum
};

// The falling half of a Hann window, 1 at the first sample and 0 at the last: the window for a
// struck sound, which starts from silence at the strike and matters most just after it.
double fallingWindow(std::size_t n, std::size_t length);

enum class Window
{
    hann,   // for a stretch of ringing: the modes that last
    falling // for the strike itself: the modes that die fast
};

// The peaks of the spectrum of the samples, through the window, that stand clear of the
// spectrum around them: each is the top within 2.5 window bins either side and at least
// `prominenceDb` over the median level within 25 bins either side, so the ragged spectrum of
// noise shows none. Only peaks at most `floorDb` under the strongest one are kept, lowest first.
std::vector<SpectralPeak> spectralPeaks(const std::vector<float>& samples, double sampleRate, double floorDb,
                                        double prominenceDb, Window window);

// The strongest of the peaks between lowHz and highHz, or a peak at 0 Hz and -1000 dB if none.
SpectralPeak strongestPeakBetween(const std::vector<SpectralPeak>& peaks, double lowHz, double highHz);

// The amplitude of the component at hz over time, one value per frame: the signal shifted down by
// hz and averaged over a Hann window `windowSeconds` long centred on the frame. Components more
// than two window bins away are rejected by about 60 dB.
std::vector<double> envelopeAt(const std::vector<float>& samples, double sampleRate, double hz, double windowSeconds);

// The time for an envelope to fall by 60 dB, from the straight line fitted (least squares, in
// decibels) to where it lies between `upperDb` and `lowerDb` under its peak, after the peak.
double ringSeconds(const std::vector<double>& envelope, double sampleRate, double upperDb, double lowerDb);

// The signal through a fourth-order Butterworth high-pass at hz.
std::vector<float> highPassed(const std::vector<float>& samples, double sampleRate, double hz);

// The power spectrum (one value per bin, up to half the rate) of the Hann-windowed samples,
// zero-padded to at least `bins` * 2 points; bin k lies at k * sampleRate / (2 * bins).
std::vector<double> powerSpectrum(const std::vector<float>& samples, std::size_t bins);

double decibels(double ratio);
} // namespace lumenharp::testing
