#include "StereoRecording.h"

#include "MalletClick.h"
#include "ModalBar.h"
#include "Xorshift.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
// The lowest bar, C4, against which the others' ringing is scaled.
constexpr double lowestRootHz = recordedBars.front().rootFrequency;

// C4's fundamental takes 2.8 s to fall by 60 dB with its resonator; smaller, higher bars lose
// energy faster, their ring time shrinking with frequency to this power (A5 rings for 2 s).
constexpr double lowestRingSeconds = 2.8;
constexpr double ringExponent = 0.3;

// A hard rubber mallet stays on the bar for 0.28 of the fundamental's period (1.1 ms on C4,
// 0.32 ms on A5: the small stiff bars throw it off sooner). The half-sine pulse's spectrum has
// nulls where twice the frequency times the contact is 3, 5, 7...; at this contact the second
// and third modes land on its lobes (near 2.2 and 6), so every bar keeps its overtones.
constexpr double contactPeriods = 0.28;
// No two strokes are alike: the contact varies by up to 4 % either way from bar to bar.
constexpr double contactSpread = 0.04;

// The player strikes a little off the centre, towards the near end: 41 % to 45 % of the length
// from it. There the fundamental and the third mode are near their peaks and the second mode,
// which has a node at the centre, is still clearly excited.
constexpr double strikeNearest = 0.41;
constexpr double strikeFarthest = 0.45;

// The click's peak against the peak of the bar's own sound: 22 dB down, heard but not hard.
constexpr double clickLevel = 0.08;

// Every take starts from its own fixed state of the noise generator, so the tool is repeatable
// ("Lumenhar" in ASCII, mixed with the bar's note).
constexpr std::uint64_t takeSeed = 0x4C756D656E686172ULL;

// The last 10 ms fade linearly to silence, so a recording ends on an exact zero.
constexpr int fadeFrames = sampleRate / 100;

// Each recording is brought to 2 dB below full scale at its loudest sample.
constexpr double peakDecibels = -2.0;
// The largest positive 24-bit sample, 2^23 - 1.
constexpr double fullScale = 8388607.0;

struct Microphone
{
    std::array<double, numModes> modeGains;
    double clickGain;
    int delayFrames;
};

// Left: over the bar, close to where the mallet lands. Right: low beside the mouth of the
// resonator tube, about 10 cm farther away (13 frames, 0.29 ms, at the speed of sound): it hears
// the fundamental the tube feeds just as strongly but the upper modes (70 % and 45 %) and the
// click (half) less.
constexpr std::array<Microphone, numChannels> microphones { {
    { { 1.0, 1.0, 1.0 }, 1.0, 0 },
    { { 1.0, 0.7, 0.45 }, 0.5, 13 },
} };
} // namespace

std::vector<std::int32_t> recordBar(const RecordedBar& bar)
{
    Xorshift take(takeSeed ^ static_cast<std::uint64_t>(bar.rootNote));
    const double belowLowest = lowestRootHz / bar.rootFrequency;

    Strike strike;
    strike.rootHz = bar.rootFrequency;
    strike.fundamentalRingSeconds = lowestRingSeconds * std::pow(belowLowest, ringExponent);
    strike.position = take.nextBetween(strikeNearest, strikeFarthest);
    strike.contactSeconds = contactPeriods / bar.rootFrequency
                            * take.nextBetween(1.0 - contactSpread, 1.0 + contactSpread);
    const ModalBar modalBar(strike);
    const std::vector<double> click = makeMalletClick(take.next(), sampleRate);

    const auto frames = static_cast<std::size_t>(bar.frames);
    std::array<std::vector<double>, numChannels> channels;
    double barPeak = 0.0;
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        const Microphone& mic = microphones[c];
        channels[c].assign(frames, 0.0);
        for (std::size_t n = 0; n < frames; ++n)
        {
            const double t = (static_cast<double>(n) - mic.delayFrames) / sampleRate;
            channels[c][n] = modalBar.pressure(t, mic.modeGains);
            barPeak = std::max(barPeak, std::abs(channels[c][n]));
        }
    }

    double peak = 0.0;
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        const Microphone& mic = microphones[c];
        std::vector<double>& samples = channels[c];
        const double clickGain = clickLevel * barPeak * mic.clickGain;
        for (std::size_t i = 0; i < click.size(); ++i)
        {
            const std::size_t n = i + static_cast<std::size_t>(mic.delayFrames);
            if (n < frames)
                samples[n] += clickGain * click[i];
        }
        // From full level at the first faded frame down to exactly zero at the last one.
        const std::size_t fadeStart = frames - fadeFrames;
        for (std::size_t n = fadeStart; n < frames; ++n)
            samples[n] *= static_cast<double>(frames - 1 - n) / (fadeFrames - 1);
        for (const double sample : samples)
            peak = std::max(peak, std::abs(sample));
    }

    // Decibels to an amplitude ratio: 10^(dB / 20).
    const double gain = fullScale * std::pow(10.0, peakDecibels / 20.0) / peak;
    std::vector<std::int32_t> interleaved(frames * numChannels);
    for (std::size_t n = 0; n < frames; ++n)
        for (std::size_t c = 0; c < channels.size(); ++c)
            interleaved[n * numChannels + c] = static_cast<std::int32_t>(std::lround(gain * channels[c][n]));
    return interleaved;
}
} // namespace lumenharp::recordings
