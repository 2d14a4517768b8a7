#include "StereoRecording.h"

#include "BarTake.h"
#include "KnockChoice.h"
#include "ModalBar.h"
#include "Resonator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// The recording runs for the length the bank records for it (barmodel/RecordedBars.h), which
// leaves the fundamental some 80 dB under its peak before the fade, far past the 60 dB that a
// player could still hear on a loud note in a quiet room. A take that has not fallen at least
// 75 dB by then has parted from the table, and is refused.
constexpr double ringOutDecibels = -75.0;

// The last 10 ms fade linearly to silence, so a recording ends on an exact zero.
constexpr int fadeFrames = sampleRate / 100;

// The knock's peak against the fundamental's first ring, before the tube swells it: four times,
// so that the strike is still the loudest moment of the take, over the bloomed top, though its
// energy is small. Its band starts an octave over the fundamental on C4 and 1.7 times over it on
// A5, whose fundamental lies higher in the knock's range.
constexpr double knockLevel = 4.0;
constexpr double lowThudOverFundamental = 2.0;
constexpr double highThudOverFundamental = 1.7;

// The fundamental's bloomed top lies 19.4 dB under full scale on C4 and 19.2 dB under on A5:
// one note at velocity 100 then passes the output stage's soft clipper with its distortion more
// than 50 dB down, and eight notes struck together at full velocity reach it at no more than 0.97.
// The lowest eight are the hottest: their knocks crest together within the first few
// milliseconds, at 0.969, ahead of the open G major chord's blooms (0.92 some 30 ms in) and the
// highest eight (0.74). The renderer's demo then sounds at about -22.5 LUFS; louder would take
// the lowest chord past 1.
constexpr double lowFundamentalPeakDecibels = -19.4;
constexpr double highFundamentalPeakDecibels = -19.2;
// The largest positive 24-bit sample, 2^23 - 1.
constexpr double fullScale = 8388607.0;

// How far under its peak the fundamental has fallen where a take's fade begins, and the step in
// which that moment is looked for.
constexpr double ringOutLengthDecibels = -80.0;
constexpr double ringOutSearchStepSeconds = 0.001;

bool ringsOutBefore(const BarTake& take, std::size_t fadeStart)
{
    const double floor = tubeEnvelopePeak(take.tube) * std::pow(10.0, ringOutDecibels / 20.0);
    return tubeEnvelope(take.tube, static_cast<double>(fadeStart) / sampleRate) < floor;
}
} // namespace

int framesToRingOut(const RecordedBar& bar)
{
    const BarTake take = takeOf(bar);
    const double floor = tubeEnvelopePeak(take.tube) * std::pow(10.0, ringOutLengthDecibels / 20.0);
    double t = 0.0;
    while (tubeEnvelope(take.tube, t) >= floor)
        t += ringOutSearchStepSeconds;
    return static_cast<int>(std::lround(t * sampleRate)) + fadeFrames;
}

std::vector<std::int32_t> recordBar(const RecordedBar& bar, const StrikeVariation& variation)
{
    const BarTake take = takeOf(bar, variation);
    const ModalBar modalBar(take.modes, MalletPulse(take.contactSeconds));

    const auto frames = static_cast<std::size_t>(bar.frames);
    if (frames < static_cast<std::size_t>(fadeFrames) || !ringsOutBefore(take, frames - fadeFrames))
        return {};
    std::array<std::vector<double>, numChannels> channels;
    for (auto& channel : channels)
        channel.assign(frames, 0.0);
    for (std::size_t n = 0; n < frames; ++n)
    {
        const auto sound = modalBar.pressure(static_cast<double>(n) / sampleRate);
        for (std::size_t c = 0; c < channels.size(); ++c)
            channels[c][n] = sound[c];
    }
    const double thudBottomHz = bar.rootFrequency * (lowThudOverFundamental + (highThudOverFundamental - lowThudOverFundamental) * take.place);
    const auto knock = chooseKnock(channels[0], take.knockSeed, thudBottomHz, knockLevel, take.place, sampleRate);
    for (std::size_t c = 0; c < channels.size(); ++c)
        for (std::size_t n = 0; n < frames && n < knock[c].size(); ++n)
            channels[c][n] += knockLevel * knock[c][n];

    // From full level at the first faded frame down to exactly zero at the last one.
    const std::size_t fadeStart = frames - fadeFrames;
    for (auto& samples : channels)
        for (std::size_t n = fadeStart; n < frames; ++n)
            samples[n] *= static_cast<double>(frames - 1 - n) / (fadeFrames - 1);

    const double fundamentalPeak = tubeEnvelopePeak(take.tube);
    // Decibels to an amplitude ratio: 10^(dB / 20).
    const double peakDecibels = lowFundamentalPeakDecibels + (highFundamentalPeakDecibels - lowFundamentalPeakDecibels) * take.place;
    const double gain = fullScale * std::pow(10.0, peakDecibels / 20.0) / fundamentalPeak;
    std::vector<std::int32_t> interleaved(frames * numChannels);
    for (std::size_t n = 0; n < frames; ++n)
        for (std::size_t c = 0; c < channels.size(); ++c)
            interleaved[n * numChannels + c] = static_cast<std::int32_t>(std::lround(gain * channels[c][n]));
    return interleaved;
}
} // namespace lumenharp::recordings
