#include "StereoRecording.h"

#include "BarTake.h"
#include "MalletKnock.h"
#include "ModalBar.h"
#include "Resonator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// The recording runs until the fundamental lies 80 dB under its peak, well past the 60 dB that
// a player could still hear on a loud note in a quiet room, and only then fades.
constexpr double ringOutDecibels = -80.0;

// The last 10 ms fade linearly to silence, so a recording ends on an exact zero.
constexpr int fadeFrames = sampleRate / 100;

// The knock's peak against the fundamental's first ring, before the tube swells it: 1.8 times
// on C4, whose big bar thuds, to 1.6 times on A5.
constexpr double lowKnockLevel = 1.8;
constexpr double highKnockLevel = 1.6;

// The fundamental's bloomed top lies 18.8 dB under full scale on C4 and 19 dB under on A5, whose
// short ring carries less for the same top: one note at velocity 100 then passes the output
// stage's soft clipper with its distortion more than 50 dB down (A5, the nearest, at 50.5), eight
// notes struck together at full velocity reach it at no more than 0.96 (the blooms of a chord
// crest together some 30 ms in), and the renderer's demo sounds at about -22.9 LUFS. Louder would
// take the chord or A5 past those bounds.
constexpr double lowFundamentalPeakDecibels = -18.8;
constexpr double highFundamentalPeakDecibels = -19.0;
// The largest positive 24-bit sample, 2^23 - 1.
constexpr double fullScale = 8388607.0;

std::size_t ringingFrames(const BarTake& take)
{
    const double floor = tubeEnvelopePeak(take.tube) * std::pow(10.0, ringOutDecibels / 20.0);
    std::size_t n = 0;
    // Past its peak the envelope only falls, so the first frame under the floor ends the ring.
    while (tubeEnvelope(take.tube, static_cast<double>(n) / sampleRate) >= floor)
        ++n;
    return n;
}
} // namespace

std::vector<std::int32_t> recordBar(const RecordedBar& bar)
{
    const BarTake take = takeOf(bar);
    const ModalBar modalBar(take.modes, MalletPulse(take.contactSeconds, take.coreFraction, take.coreForce));
    const auto knock = makeMalletKnock(take.knockSeed, sampleRate);
    const double knockLevel = lowKnockLevel + (highKnockLevel - lowKnockLevel) * take.place;

    const std::size_t frames = ringingFrames(take) + fadeFrames;
    std::array<std::vector<double>, numChannels> channels;
    for (auto& channel : channels)
        channel.assign(frames, 0.0);
    for (std::size_t n = 0; n < frames; ++n)
    {
        const auto sound = modalBar.pressure(static_cast<double>(n) / sampleRate);
        for (std::size_t c = 0; c < channels.size(); ++c)
            channels[c][n] = sound[c] + (n < knock[c].size() ? knockLevel * knock[c][n] : 0.0);
    }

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
