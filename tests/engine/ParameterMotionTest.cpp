#include "parameters/ParameterTable.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Every control moved while bars ring, as an automation lane moves it: jumped end to end, and swept
// fast back and forth. What a listener would hear as a click is a sample step right after the jump
// larger than the music itself makes there; what they would hear as a zipper is high-frequency
// energy clustered at the block boundaries, where a control stepped per block changes.
namespace
{
using lumenharp::testing::setPlainValue;
namespace params = lumenharp::parameters;

constexpr double rate = 48000.0;
// Windows of 8 samples: the one that starts at each block boundary, against all the others.
constexpr int boundaryWindow = 8;
// A click is looked for in the 2 ms after a jump.
constexpr int clickWindow = 96;
// A C4-E4-G4 chord struck every half second, an A4 every second; the strikes fall clear of the
// jumps and of the block boundaries' windows at both block sizes.
constexpr int strikeOffset = 500;
constexpr int chordPeriod = 24000;
// The mallet's knock rattles for some 50 ms after each strike: the zipper is looked for in the ring.
constexpr int knockSamples = 3000;
constexpr double jumpSeconds = 1.5;
// The jumps: at 0.125 s and every 0.25 s after it, end to end.
constexpr double firstJump = 0.125, jumpPeriod = 0.25;
// The sweep: 0.2 s from one end to the other and back, four times over.
constexpr double sweepLeg = 0.2;
constexpr double sweepSeconds = 1.6;

// A control moved smoothly scores about 1 on both measures (the music alone varies them by a third);
// stepped per block it scores 3 to 300.
constexpr double clickLimit = 1.5;
constexpr double zipperLimit = 2.0;

struct Stereo
{
    std::vector<float> left, right;
};

// Renders `seconds` in blocks, with the parameter set to value(t) before every block, t the time of
// the block's first sample.
Stereo render(const char* identifier, int blockSize, double seconds, const std::function<float(double)>& value)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, identifier, value(0.0));
    processor.prepareToPlay(rate, blockSize);

    const auto total = static_cast<int>(seconds * rate);
    Stereo out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        setPlainValue(processor, identifier, value(start / rate));
        midi.clear();
        for (int k = 0; k < blockSize; ++k)
        {
            const auto t = start + k - strikeOffset;
            if (t < 0 || t % chordPeriod != 0)
                continue;
            for (const int note : { 60, 64, 67 })
                midi.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), k);
            if (t % (2 * chordPeriod) == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 69, 0.7f), k);
        }
        processor.processBlock(buffer, midi);
        out.left.insert(out.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
        out.right.insert(out.right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + blockSize);
    }
    return out;
}

double largestStep(const Stereo& audio, int from, int count)
{
    double largest = 0.0;
    for (const auto* channel : { &audio.left, &audio.right })
        for (int k = std::max(1, from); k < from + count; ++k)
            largest = std::max(largest, std::abs(static_cast<double>((*channel)[size_t(k)]) - (*channel)[size_t(k - 1)]));
    return largest;
}

// The band above 8 kHz of the first difference: four high-pass sections at 8 kHz, 48 dB per octave,
// so that the bars' partials below it hardly count.
std::vector<float> highBand(const std::vector<float>& x)
{
    constexpr int sections = 4;
    constexpr double edgeHz = 8000.0;
    std::vector<float> band(x.size(), 0.0f);
    for (size_t k = 1; k < x.size(); ++k)
        band[k] = x[k] - x[k - 1];
    for (int s = 0; s < sections; ++s)
    {
        juce::IIRFilter highPass;
        highPass.setCoefficients(juce::IIRCoefficients::makeHighPass(rate, edgeHz));
        highPass.processSamples(band.data(), static_cast<int>(band.size()));
    }
    return band;
}

struct Control
{
    const char* identifier;
    float low, high;
};

// Every parameter, between the ends of its range.
std::vector<Control> controls()
{
    std::vector<Control> all;
    for (const auto& info : params::table)
        all.push_back({ info.identifier, info.minimum, info.maximum });
    return all;
}

struct Case
{
    Control control;
    int blockSize;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.control.identifier << " in blocks of " << c.blockSize; }

class MovingControl : public testing::TestWithParam<Case>
{
};

// The worst jump: its largest step over the larger of the steps that either end, held, makes at the
// same place.
TEST_P(MovingControl, JumpsEndToEndWithoutAClick)
{
    const auto& [control, blockSize] = GetParam();
    const auto jumped = [&](double t) {
        const auto crossed = t < firstJump ? 0 : 1 + static_cast<int>((t - firstJump) / jumpPeriod);
        return crossed % 2 == 0 ? control.low : control.high;
    };
    const auto moving = render(control.identifier, blockSize, jumpSeconds, jumped);
    const auto low = render(control.identifier, blockSize, jumpSeconds, [&](double) { return control.low; });
    const auto high = render(control.identifier, blockSize, jumpSeconds, [&](double) { return control.high; });

    double worst = 0.0;
    double worstAt = 0.0;
    for (auto t = firstJump; t < jumpSeconds; t += jumpPeriod)
    {
        // The first block that starts at or after the jump is the first to see it.
        const auto at = static_cast<int>(std::ceil(t * rate / blockSize)) * blockSize;
        if (at + clickWindow > static_cast<int>(moving.left.size()))
            break;
        const auto held = std::max({ largestStep(low, at, clickWindow), largestStep(high, at, clickWindow), 1.0e-9 });
        const auto click = largestStep(moving, at, clickWindow) / held;
        if (click > worst)
        {
            worst = click;
            worstAt = at / rate;
        }
    }
    EXPECT_LE(worst, clickLimit) << control.identifier << ": click at " << worstAt << " s";
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// High-band energy in the windows of 8 samples that start at block boundaries, over that in all the
// other windows, while the control sweeps. Medians, so that the echo of a strike falling on a
// boundary now and then does not count: a zipper is at every boundary.
TEST_P(MovingControl, SweepsFastWithoutAZipper)
{
    const auto& [control, blockSize] = GetParam();
    const auto swept = [&](double t) {
        const auto phase = std::fmod(t, 2.0 * sweepLeg) / sweepLeg; // 0..2
        const auto position = phase < 1.0 ? phase : 2.0 - phase;
        return static_cast<float>(control.low + (control.high - control.low) * position);
    };
    const auto audio = render(control.identifier, blockSize, sweepSeconds, swept);

    const auto left = highBand(audio.left), right = highBand(audio.right);
    std::vector<double> atBoundaries, elsewhere;
    for (size_t start = static_cast<size_t>(blockSize); start + boundaryWindow <= left.size(); start += boundaryWindow)
    {
        const auto sinceStrike = static_cast<int>(start) - strikeOffset;
        if (sinceStrike < 0 || sinceStrike % chordPeriod < knockSamples)
            continue;
        double energy = 0.0;
        for (auto k = start; k < start + boundaryWindow; ++k)
            energy += std::pow(double(left[k]), 2.0) + std::pow(double(right[k]), 2.0);
        (static_cast<int>(start) % blockSize == 0 ? atBoundaries : elsewhere).push_back(energy);
    }
    ASSERT_GT(atBoundaries.size(), 10u);
    const auto music = median(elsewhere);
    ASSERT_GT(music, 0.0) << "the bars must sound";
    const auto zipper = median(atBoundaries) / music;
    EXPECT_LE(zipper, zipperLimit) << control.identifier;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& control : controls())
        for (const int blockSize : { 64, 2048 })
            all.push_back({ control, blockSize });
    return all;
}

// The delay time swept slowly end to end, as an automation lane draws it over 4 s: the echo's
// read point moves on every block, by more than it can slew at 2048 samples a block. What the
// echo alone does (the render less the one whose echo is muted) must step no more than the echo
// of a held delay time does, and its high band must not cluster at the block boundaries.
class SlowDelaySweep : public testing::TestWithParam<int>
{
};

// The echo's part of a render: what it adds to the one whose echo is muted.
Stereo echoOf(const Stereo& audio, const Stereo& muted)
{
    Stereo echo = audio;
    for (size_t k = 0; k < echo.left.size(); ++k)
    {
        echo.left[k] -= muted.left[k];
        echo.right[k] -= muted.right[k];
    }
    return echo;
}

TEST_P(SlowDelaySweep, StepsNoMoreThanAHeldEcho)
{
    const auto blockSize = GetParam();
    constexpr double seconds = 4.0;
    constexpr float longest = 750.0f;
    const auto swept = [](double t) { return static_cast<float>(longest * t / seconds); };
    const auto muted = render("delayTime", blockSize, seconds, [](double) { return 0.0f; });
    const auto moving = echoOf(render("delayTime", blockSize, seconds, swept), muted);
    const auto total = static_cast<int>(moving.left.size());

    // Held at the sweep's middle and at its end: the echo's own largest steps, the knock of each
    // strike coming back.
    double held = 1.0e-9;
    for (const auto ms : { longest / 2.0f, longest })
        held = std::max(held, largestStep(echoOf(render("delayTime", blockSize, seconds,
                                                        [ms](double) { return ms; }), muted), 1, total - 1));
    EXPECT_LE(largestStep(moving, 1, total - 1) / held, clickLimit) << "blocks of " << blockSize;
}

INSTANTIATE_TEST_SUITE_P(DelayTime, SlowDelaySweep, testing::Values(64, 2048),
                         [](const testing::TestParamInfo<int>& tested) {
                             return "blocks_" + std::to_string(tested.param);
                         });

INSTANTIATE_TEST_SUITE_P(EveryParameter, MovingControl, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& tested) {
                             return std::string(tested.param.control.identifier) + "_blocks_"
                                    + std::to_string(tested.param.blockSize);
                         });
} // namespace
