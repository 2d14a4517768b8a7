/*
 * Turns samples into figures a test can compare: spectral peaks, one component's envelope, its
 * ring time, a power spectrum and a high-passed copy. Pitch questions go through spectralPeaks,
 * whose list strongestPeakBetween then searches by frequency range. Decay questions go through
 * envelopeAt, whose curve ringSeconds fits with a straight line in decibels. The functions keep no
 * state between calls and leave their input untouched, working on copies in double precision.
 */
#include "RecordingAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace lumenharp::testing
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The spectrum is zero-padded to 16 times the window: its grid then samples each peak's main
// lobe (4 bins wide) at 64 points, enough to read its top to a hundredth of a decibel.
constexpr int paddingFactor = 16;
// A peak is the top within 2.5 bins either side (the Hann main lobe is 2 bins either side).
constexpr double peakHalfWidthBins = 2.5;
// Its surroundings, for the median: 25 bins either side.
constexpr double surroundHalfWidthBins = 25.0;

// Forward transform in place, unscaled. The size must be a power of two, since both the reordering
// and the butterflies halve it down to 1; callers pad with zeros to get there.
void fft(std::vector<std::complex<double>>& data)
{
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order by counting j upwards with its bits mirrored. With n =
    // 8, i = 1 gives j = 4 and i = 3 gives j = 6. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const double angle = -2.0 * pi / static_cast<double>(length);
        for (std::size_t start = 0; start < n; start += length)
            for (std::size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<double> twiddle = std::polar(1.0, angle * static_cast<double>(k));
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = twiddle * data[start + k + length / 2];
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
            }
    }
}

// Zero at both ends and 1 in the middle. Here and in fallingWindow length must be at least 2,
// because length - 1 divides.
double hann(std::size_t n, std::size_t length)
{
    return 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(n) / static_cast<double>(length - 1));
}
} // namespace

// Half a cosine from 1 at the first sample to 0 at the last, so a strike at the very start keeps
// its full weight, where hann would silence it.
double fallingWindow(std::size_t n, std::size_t length)
{
    return 0.5 + 0.5 * std::cos(pi * static_cast<double>(n) / static_cast<double>(length - 1));
}

double decibels(double ratio)
{
    // The clamp keeps silence finite, at -600 dB.
    return 20.0 * std::log10(std::max(ratio, 1.0e-30));
}

std::vector<SpectralPeak> spectralPeaks(const std::vector<float>& samples, double sampleRate, double floorDb,
                                        double prominenceDb, Window window)
{
    // Rounding up to a power of two makes the grid finer than the padding factor asks: 4410
    // samples need 70560 points and get 131072, about 29.7 per bin. The reaches below are
    // therefore scaled by the real ratio, here to 74 and 743 points.
    std::size_t size = 1;
    while (size < samples.size() * paddingFactor)
        size <<= 1;
    std::vector<std::complex<double>> data(size);
    for (std::size_t n = 0; n < samples.size(); ++n)
        data[n] = (window == Window::hann ? hann(n, samples.size()) : fallingWindow(n, samples.size())) * samples[n];
    fft(data);

    const std::size_t half = size / 2;
    std::vector<double> level(half);
    for (std::size_t k = 0; k < half; ++k)
        level[k] = decibels(std::abs(data[k]));
    const double gridPerBin = static_cast<double>(size) / static_cast<double>(samples.size());
    const auto peakReach = static_cast<std::size_t>(peakHalfWidthBins * gridPerBin);
    const auto surroundReach = static_cast<std::size_t>(surroundHalfWidthBins * gridPerBin);

    std::vector<SpectralPeak> peaks;
    for (std::size_t k = 1; k + 1 < half; ++k)
    {
        // Tested before subtracting, as an unsigned index would wrap below zero.
        const std::size_t low = k > peakReach ? k - peakReach : 0;
        const std::size_t high = std::min(half - 1, k + peakReach);
        if (*std::max_element(level.begin() + static_cast<std::ptrdiff_t>(low), level.begin() + static_cast<std::ptrdiff_t>(high + 1)) > level[k])
            continue;
        // A flat top is counted once, at its first grid point.
        if (level[k - 1] == level[k])
            continue;
        const std::size_t surroundLow = k > surroundReach ? k - surroundReach : 0;
        const std::size_t surroundHigh = std::min(half - 1, k + surroundReach);
        std::vector<double> around(level.begin() + static_cast<std::ptrdiff_t>(surroundLow),
                                   level.begin() + static_cast<std::ptrdiff_t>(surroundHigh + 1));
        // The median is hardly lifted by the peak itself, whose lobe fills a small part of the
        // stretch. It is taken on a copy because nth_element reorders its range.
        std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
        if (level[k] - around[around.size() / 2] < prominenceDb)
            continue;
        peaks.push_back({ static_cast<double>(k) * sampleRate / static_cast<double>(size), level[k] });
    }
    // Levels become relative to the strongest accepted peak, which so ends at exactly 0 dB. The
    // floor can only be applied after that, hence the second pass.
    double strongest = -1.0e30;
    for (const SpectralPeak& peak : peaks)
        strongest = std::max(strongest, peak.decibels);
    std::vector<SpectralPeak> kept;
    for (SpectralPeak peak : peaks)
    {
        peak.decibels -= strongest;
        if (peak.decibels >= floorDb)
            kept.push_back(peak);
    }
    return kept;
}

// Both bounds are inclusive. With no peak in the range the result has 0 Hz and -1000 dB, which
// callers can recognise by its zero frequency.
SpectralPeak strongestPeakBetween(const std::vector<SpectralPeak>& peaks, double lowHz, double highHz)
{
    SpectralPeak best { 0.0, -1000.0 };
    for (const SpectralPeak& peak : peaks)
        if (peak.hz >= lowHz && peak.hz <= highHz && peak.decibels > best.decibels)
            best = peak;
    return best;
}

std::vector<double> envelopeAt(const std::vector<float>& samples, double sampleRate, double hz, double windowSeconds)
{
    // Setting the lowest bit makes the length odd, so the window has a true centre: 20 ms at 44100
    // Hz gives 882, then 883, with 441 samples either side.
    const auto window = static_cast<std::size_t>(std::lround(windowSeconds * sampleRate)) | 1u;
    std::vector<double> weights(window);
    double weightSum = 0.0;
    for (std::size_t n = 0; n < window; ++n)
        weightSum += weights[n] = hann(n, window);

    // Shift the component down to 0 Hz, then average.
    std::vector<std::complex<double>> shifted(samples.size());
    const double omega = 2.0 * pi * hz / sampleRate;
    for (std::size_t n = 0; n < samples.size(); ++n)
        shifted[n] = static_cast<double>(samples[n]) * std::polar(1.0, -omega * static_cast<double>(n));

    std::vector<double> envelope(samples.size(), 0.0);
    const std::size_t centre = window / 2;
    for (std::size_t n = 0; n < samples.size(); ++n)
    {
        std::complex<double> sum(0.0, 0.0);
        for (std::size_t w = 0; w < window; ++w)
        {
            // Signed, so that places before the first sample come out negative and are skipped.
            // The sum is still divided by the full weight, so the envelope reads low within half a
            // window of either end.
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(n + w) - static_cast<std::ptrdiff_t>(centre);
            if (at >= 0 && at < static_cast<std::ptrdiff_t>(samples.size()))
                sum += weights[w] * shifted[static_cast<std::size_t>(at)];
        }
        // A sinusoid of amplitude A shifts to A/2 at 0 Hz.
        envelope[n] = 2.0 * std::abs(sum) / weightSum;
    }
    return envelope;
}

// Fits a least-squares line to the level between upperDb and lowerDb under the peak, then extends
// its slope to a 60 dB fall: -40 dB per second gives 1.5 s. The envelope must not be empty, and at
// least two samples must lie in that stretch for the slope to exist.
double ringSeconds(const std::vector<double>& envelope, double sampleRate, double upperDb, double lowerDb)
{
    const auto peakAt = static_cast<std::size_t>(std::max_element(envelope.begin(), envelope.end()) - envelope.begin());
    const double peakDb = decibels(envelope[peakAt]);
    double sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0, count = 0.0;
    for (std::size_t n = peakAt; n < envelope.size(); ++n)
    {
        const double below = decibels(envelope[n]) - peakDb;
        // Ends at the first dip below the stretch, so a later rise or the noise floor cannot bend
        // the line.
        if (below < lowerDb)
            break;
        if (below > upperDb)
            continue;
        const double t = static_cast<double>(n) / sampleRate;
        sumT += t;
        sumL += below;
        sumTT += t * t;
        sumTL += t * below;
        count += 1.0;
    }
    const double slope = (count * sumTL - sumT * sumL) / (count * sumTT - sumT * sumT); // dB per second
    return -60.0 / slope;
}

// bins is a minimum: 1000 bins for 2000 samples give a size of 2048 and 1024 values. They are
// squared magnitudes, not scaled for length or window.
std::vector<double> powerSpectrum(const std::vector<float>& samples, std::size_t bins)
{
    std::size_t size = 1;
    while (size < 2 * bins || size < samples.size())
        size <<= 1;
    std::vector<std::complex<double>> data(size);
    for (std::size_t n = 0; n < samples.size(); ++n)
        data[n] = hann(n, samples.size()) * samples[n];
    fft(data);
    std::vector<double> power(size / 2);
    for (std::size_t k = 0; k < power.size(); ++k)
        power[k] = std::norm(data[k]);
    return power;
}

std::vector<float> highPassed(const std::vector<float>& samples, double sampleRate, double hz)
{
    // Two cascaded biquads with the Butterworth Q's of a fourth-order filter: 1/(2 cos(pi/8)) and
    // 1/(2 cos(3 pi/8)).
    const double qs[] = { 0.54119610014619701, 1.3065629648763766 };
    std::vector<double> signal(samples.begin(), samples.end());
    for (const double q : qs)
    {
        // Each section's gain at hz equals its q, and the two multiply to about 0.707, so the
        // whole filter is 3 dB down there. hz must lie between 0 and half the sample rate.
        const double w0 = 2.0 * pi * hz / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double b0 = (1.0 + std::cos(w0)) / 2.0 / a0;
        const double b1 = -(1.0 + std::cos(w0)) / a0;
        const double a1 = -2.0 * std::cos(w0) / a0;
        const double a2 = (1.0 - alpha) / a0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& x : signal)
        {
            const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            // The history takes the input before x is overwritten with the output, which the next
            // section then reads.
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            x = y;
        }
    }
    return { signal.begin(), signal.end() };
}
} // namespace lumenharp::testing
