/*
 * Turns the opening of a struck note into numbers tests can compare: the share of energy above a
 * frequency, the mean frequency, and a track of hiss level over time. Each measurement converts
 * seconds to frames, cuts out that stretch and sums sample squares or spectrum bins. The noise
 * track takes two passes, since its decibels are relative to the loudest frame, known only once
 * the whole note has been scanned.
 */
#include "StrikeAnalysis.h"

#include "CommittedRecordings.h"
#include "RecordingAnalysis.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::testing
{
namespace
{
// A 5 ms frame at 48 kHz holds 240 samples: 512 bins zero-pad it to a 47 Hz grid.
constexpr std::size_t noiseBins = 512;
// The centroid's spectrum: 4096 bins, a grid of under 6 Hz at 48 kHz.
constexpr std::size_t centroidBins = 4096;
constexpr double frameSeconds = 0.005;
constexpr double frameStepSeconds = 0.001;
constexpr double firstFrameCentreSeconds = 0.003;
constexpr double noteSeconds = 0.3;
constexpr double lowestNoiseHz = 5000.0;
constexpr double highestNoiseHz = 20000.0;
constexpr double ln2 = 0.69314718055994531;

std::size_t framesIn(double seconds, double sampleRate)
{
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

double energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (const float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return sum;
}
} // namespace

double energyShareAbove(const std::vector<float>& samples, double sampleRate, double seconds, double hz)
{
    const std::size_t frames = framesIn(seconds, sampleRate);
    const std::vector<float> high = slice(highPassed(samples, sampleRate, hz), 0, frames);
    // Both sums cover the same frames, so their lengths cancel. The stretch must hold some sound,
    // as a silent one divides by zero.
    return energy(high) / energy(slice(samples, 0, frames));
}

double spectralCentroid(const std::vector<float>& samples, double sampleRate, double seconds)
{
    const std::vector<double> power = powerSpectrum(slice(samples, 0, framesIn(seconds, sampleRate)), centroidBins);
    // Taken from the size returned rather than the size requested, so bin k keeps its true
    // frequency if the spectrum comes back longer.
    const double binHz = sampleRate / (2.0 * static_cast<double>(power.size()));
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 0; k < power.size(); ++k)
    {
        weighted += static_cast<double>(k) * binHz * power[k];
        total += power[k];
    }
    return weighted / total;
}

double NoiseTrack::at(double seconds) const
{
    // Picks the nearest frame: 10 ms gives (10 - 3) / 1 = index 7. A time over half a step before
    // the first centre becomes a huge unsigned index, which at() rejects by throwing, as it does
    // one past the end.
    const auto index = static_cast<std::size_t>(std::lround((seconds - firstCentreSeconds) / stepSeconds));
    return decibels.at(index);
}

double NoiseTrack::lastCentreSeconds() const
{
    return firstCentreSeconds + stepSeconds * static_cast<double>(decibels.size() - 1);
}

NoiseTrack highBandNoise(const std::vector<float>& samples, double sampleRate)
{
    return highBandNoise(samples, sampleRate, lowestNoiseHz);
}

NoiseTrack highBandNoise(const std::vector<float>& samples, double sampleRate, double lowestHz)
{
    const std::size_t frame = framesIn(frameSeconds, sampleRate);
    std::vector<double> noise, loudness;
    for (double centre = firstFrameCentreSeconds; centre <= noteSeconds; centre += frameStepSeconds)
    {
        // The first frame starts at 3 - 2.5 = 0.5 ms, sample 24 at 48 kHz. A first centre under
        // 2.5 ms would put the start before the strike.
        const std::size_t from = framesIn(centre - 0.5 * frameSeconds, sampleRate);
        const std::vector<double> power = powerSpectrum(slice(samples, from, from + frame), noiseBins);
        const double binHz = sampleRate / (2.0 * static_cast<double>(power.size()));
        std::vector<double> band;
        for (std::size_t k = 0; k < power.size(); ++k)
            if (static_cast<double>(k) * binHz >= lowestHz && static_cast<double>(k) * binHz <= highestNoiseHz)
                band.push_back(power[k]);
        // Only the middle element needs its sorted place. The band must hold at least one bin, so
        // lowestHz has to stay below both 20 kHz and half the sample rate.
        std::nth_element(band.begin(), band.begin() + static_cast<std::ptrdiff_t>(band.size() / 2), band.end());
        noise.push_back(band[band.size() / 2] / ln2 * static_cast<double>(band.size()));
        double total = 0.0;
        for (const double bin : power)
            total += bin;
        // Loudness sums the full spectrum, partials included, so the hiss is measured against the
        // whole sound.
        loudness.push_back(total);
    }
    const double peak = *std::max_element(loudness.begin(), loudness.end());
    NoiseTrack track { firstFrameCentreSeconds, frameStepSeconds, {} };
    // The floor keeps the logarithm finite when a band is empty of power, giving -300 dB.
    for (const double level : noise)
        track.decibels.push_back(10.0 * std::log10(std::max(level / peak, 1.0e-30)));
    return track;
}
} // namespace lumenharp::testing
