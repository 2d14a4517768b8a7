// What a musician hears in each committed recording: the bar's modes and how they ring, the
// resonator's swell and the stereo pair, measured from the files' samples. The mallet's knock
// has tests of its own (MalletStrikeTest.cpp).

#include "CommittedRecordings.h"
#include "RecordingAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <iostream>
#include <numeric>
#include <string>

namespace
{
using lumenharp::RecordedBar;
using lumenharp::recordedBars;
using namespace lumenharp::testing;

constexpr double sampleRate = recordingRate;
constexpr double pi = 3.14159265358979323846;

std::size_t framesIn(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

// The first tenth of a second, where the ear judges the strike and its colour.
constexpr double attackSeconds = 0.1;
// Peaks counted in the attack's spectrum: down to 60 dB under the strongest, standing 12 dB over
// their surroundings (noise almost never does).
constexpr double peakFloorDb = -60.0;
constexpr double peakProminenceDb = 12.0;
// The strike's first 30 ms, where the knock's noise is strong: peaks 6 dB over their surroundings.
constexpr double strikeSeconds = 0.03;
constexpr double strikeProminenceDb = 6.0;

// The fundamental's envelope is read through a 6 ms window: short enough to follow the swell,
// long enough to shut out the neighbouring modes. The swell is measured from 4 ms, when the
// mallet has left and the window no longer reaches before the strike.
constexpr double swellWindowSeconds = 0.006;
constexpr double swellReferenceSeconds = 0.004;
// The ring is read through a 20 ms window, over the stretch 10 to 40 dB under the peak.
constexpr double ringWindowSeconds = 0.02;
constexpr double ringUpperDb = -10.0;
constexpr double ringLowerDb = -40.0;

// The fade at the end of every recording lasts 10 ms.
constexpr double fadeSeconds = 0.01;

std::string fileStem(const RecordedBar& bar)
{
    const std::string file = bar.fileName;
    return file.substr(0, file.find('.'));
}

// The fundamental's ring time a musician expects from the lowest, the middle and the highest bar
// (C4, A4 and A5), followed in log time across the semitones between them.
struct RingBand
{
    double semitones, shortest, longest;
};
constexpr RingBand ringAnchors[] = { { 0.0, 1.6, 2.4 }, { 9.0, 0.9, 1.3 }, { 21.0, 0.6, 0.9 } };

RingBand expectedRing(const RecordedBar& bar)
{
    const double semitones = bar.rootNote - recordedBars.front().rootNote;
    const RingBand* low = &ringAnchors[0];
    const RingBand* high = &ringAnchors[1];
    if (semitones > high->semitones)
    {
        low = &ringAnchors[1];
        high = &ringAnchors[2];
    }
    const double along = (semitones - low->semitones) / (high->semitones - low->semitones);
    return { semitones, low->shortest * std::pow(high->shortest / low->shortest, along),
             low->longest * std::pow(high->longest / low->longest, along) };
}

// A mode found in the attack's spectrum, as a ratio to the fundamental.
struct FoundMode
{
    double ratio;
    double decibels;
};

FoundMode modeBetween(const std::vector<SpectralPeak>& peaks, double rootHz, double lowRatio, double highRatio)
{
    const SpectralPeak peak = strongestPeakBetween(peaks, lowRatio * rootHz, highRatio * rootHz);
    return { peak.hz / rootHz, peak.decibels };
}

// The complex amplitude of the component at hz in the samples, through the falling window.
std::complex<double> componentAt(const std::vector<float>& samples, double hz)
{
    std::complex<double> sum(0.0, 0.0);
    for (std::size_t n = 0; n < samples.size(); ++n)
    {
        sum += fallingWindow(n, samples.size()) * samples[n] * std::polar(1.0, -2.0 * pi * hz * static_cast<double>(n) / sampleRate);
    }
    return sum;
}

// The resonator's bloom: when the fundamental's envelope reaches its top after the strike, and
// how far it has risen there over its level right after the strike, once the mallet has left.
struct Bloom
{
    double peakSeconds;
    double gainDb;
};

Bloom bloomOf(const std::vector<float>& left, double rootHz)
{
    // The bloom lies well inside the first 300 ms.
    const std::vector<double> envelope = envelopeAt(slice(left, 0, framesIn(0.3)), sampleRate, rootHz, swellWindowSeconds);
    const auto reference = framesIn(swellReferenceSeconds);
    const auto top = std::max_element(envelope.begin() + static_cast<std::ptrdiff_t>(reference), envelope.end());
    return { static_cast<double>(top - envelope.begin()) / sampleRate, decibels(*top / envelope[reference]) };
}

class RecordedBarSound : public testing::TestWithParam<RecordedBar>
{
protected:
    void SetUp() override
    {
        channels = readFloatChannels(GetParam());
        ASSERT_EQ(channels.left.size(), static_cast<std::size_t>(GetParam().frames));
        attack = slice(channels.left, 0, framesIn(attackSeconds));
        peaks = spectralPeaks(attack, sampleRate, peakFloorDb, peakProminenceDb, Window::hann);
        // The fourth mode dies within some tens of milliseconds: it is looked for in the strike.
        strikePeaks = spectralPeaks(slice(channels.left, 0, framesIn(strikeSeconds)), sampleRate, peakFloorDb,
                                    strikeProminenceDb, Window::falling);
    }

    double rootHz() const { return GetParam().rootFrequency; }

    FloatChannels channels;
    std::vector<float> attack;
    std::vector<SpectralPeak> peaks;
    std::vector<SpectralPeak> strikePeaks;
};

TEST_P(RecordedBarSound, StrikesFourBendingModesNearTheirTunedRatios)
{
    const FoundMode fundamental = modeBetween(peaks, rootHz(), 0.99, 1.01);
    const FoundMode second = modeBetween(peaks, rootHz(), 3.95, 4.02);
    const FoundMode third = modeBetween(strikePeaks, rootHz(), 9.2, 10.1);
    const FoundMode fourth = modeBetween(strikePeaks, rootHz(), 15.0, 20.0);
    std::cout << fileStem(GetParam()) << " modes: 1 (" << fundamental.decibels << " dB) : " << second.ratio << " ("
              << second.decibels << " dB) : " << third.ratio << " (" << third.decibels << " dB) : " << fourth.ratio
              << " (" << fourth.decibels << " dB), " << peaks.size() << " peaks\n";

    EXPECT_EQ(fundamental.decibels, 0.0) << "the fundamental is the strongest partial";
    // Each mode is there, clearly above the -60 dB floor of the peaks.
    EXPECT_GT(second.decibels, -30.0) << "second mode at " << second.ratio;
    EXPECT_GT(third.decibels, -45.0) << "third mode at " << third.ratio;
    EXPECT_GT(fourth.decibels, -58.0) << "fourth mode at " << fourth.ratio;
}

TEST_P(RecordedBarSound, HasWeakTorsionalModesAndTheTubesOddOvertones)
{
    // Torsional and lateral modes at ratios no bending mode or tube resonance has.
    int untuned = 0;
    for (const SpectralPeak& peak : peaks)
    {
        const double ratio = peak.hz / rootHz();
        const bool nearTube = std::abs(ratio - 3.0) < 0.1;
        if (((ratio > 1.55 && ratio < 2.9 && !nearTube) || (ratio > 4.15 && ratio < 4.55)))
        {
            ++untuned;
            EXPECT_LE(peak.decibels, -30.0) << "at " << ratio;
            EXPECT_GE(peak.decibels, -55.0) << "at " << ratio;
        }
    }
    EXPECT_GE(untuned, 2);
    EXPECT_LE(untuned, 3);

    const FoundMode tubeThird = modeBetween(peaks, rootHz(), 2.97, 3.06);
    const FoundMode tubeFifth = modeBetween(peaks, rootHz(), 4.95, 5.1);
    std::cout << fileStem(GetParam()) << " untuned " << untuned << ", tube 3 at " << tubeThird.ratio << " ("
              << tubeThird.decibels << " dB), tube 5 at " << tubeFifth.ratio << " (" << tubeFifth.decibels << " dB)\n";
    EXPECT_LT(tubeThird.decibels, -25.0);
    EXPECT_GT(tubeThird.decibels, -60.0);
    EXPECT_LT(tubeFifth.decibels, -25.0);
    EXPECT_GT(tubeFifth.decibels, -60.0);

    // The low bars, whose modes all lie in the audible range, show at least ten peaks in their
    // first tenth of a second.
    std::cout << fileStem(GetParam()) << " " << peaks.size() << " peaks in the first 100 ms\n";
    if (rootHz() < 400.0)
    {
        EXPECT_GE(peaks.size(), 10u);
    }

}

TEST_P(RecordedBarSound, RingsLongestInTheFundamentalAndShorterWithEveryMode)
{
    const std::vector<double> fundamental = envelopeAt(channels.left, sampleRate, rootHz(), ringWindowSeconds);
    const double fundamentalRing = ringSeconds(fundamental, sampleRate, ringUpperDb, ringLowerDb);

    // The upper modes ring far shorter: fit them from 5 to 35 dB down, through a shorter window.
    const FoundMode second = modeBetween(peaks, rootHz(), 3.95, 4.02);
    // The third dies within some tens of milliseconds on the high bars: it is looked for in the strike.
    const FoundMode third = modeBetween(strikePeaks, rootHz(), 9.2, 10.1);
    ASSERT_GT(second.ratio, 0.0) << "no second mode";
    ASSERT_GT(third.ratio, 0.0) << "no third mode";
    const double secondRing = ringSeconds(envelopeAt(channels.left, sampleRate, second.ratio * rootHz(), swellWindowSeconds),
                                          sampleRate, -5.0, -35.0);
    const double thirdRing = ringSeconds(envelopeAt(slice(channels.left, 0, framesIn(0.5)), sampleRate,
                                                    third.ratio * rootHz(), swellWindowSeconds),
                                         sampleRate, -5.0, -35.0);
    const RingBand band = expectedRing(GetParam());
    std::cout << fileStem(GetParam()) << " T60: " << fundamentalRing << " s, second " << secondRing / fundamentalRing
              << ", third " << thirdRing / fundamentalRing << " of it\n";

    EXPECT_GE(fundamentalRing, band.shortest);
    EXPECT_LE(fundamentalRing, band.longest);
    // Ring time falls as 1 / frequency: the second mode about a quarter, the third a tenth.
    EXPECT_NEAR(secondRing / fundamentalRing, 1.0 / second.ratio, 0.35 / second.ratio);
    EXPECT_NEAR(thirdRing / fundamentalRing, 1.0 / third.ratio, 0.35 / third.ratio);
}

TEST_P(RecordedBarSound, SwellsWithTheResonatorAfterTheStrike)
{
    const Bloom bloom = bloomOf(channels.left, rootHz());
    std::cout << fileStem(GetParam()) << " bloom: +" << bloom.gainDb << " dB, top at " << 1000.0 * bloom.peakSeconds << " ms\n";

    EXPECT_GE(bloom.gainDb, 6.0);
    EXPECT_LE(bloom.gainDb, 10.0);
    EXPECT_GE(bloom.peakSeconds, 0.015);
    EXPECT_LE(bloom.peakSeconds, 0.05);
}

TEST_P(RecordedBarSound, RingsOutSixtyDecibelsBeforeItsFade)
{
    const std::vector<double> envelope = envelopeAt(channels.left, sampleRate, rootHz(), ringWindowSeconds);
    const double peak = *std::max_element(envelope.begin(), envelope.end());
    // Just before the fade, with the window clear of it.
    const std::size_t beforeFade = envelope.size() - framesIn(fadeSeconds + ringWindowSeconds);
    const double belowDb = decibels(envelope[beforeFade] / peak);
    std::cout << fileStem(GetParam()) << " length " << static_cast<double>(envelope.size()) / sampleRate
              << " s, fundamental at " << belowDb << " dB when the fade begins\n";
    EXPECT_LE(belowDb, -60.0);
}

TEST_P(RecordedBarSound, IsAWideStereoPairThatFoldsToMonoWithoutLosingAMode)
{
    const auto& left = channels.left;
    const auto& right = channels.right;
    const double lr = std::inner_product(left.begin(), left.end(), right.begin(), 0.0);
    const double ll = std::inner_product(left.begin(), left.end(), left.begin(), 0.0);
    const double rr = std::inner_product(right.begin(), right.end(), right.begin(), 0.0);
    const double correlation = lr / std::sqrt(ll * rr);

    const std::vector<float> attackRight = slice(right, 0, attack.size());
    std::vector<float> attackMono(attack.size());
    for (std::size_t n = 0; n < attack.size(); ++n)
        attackMono[n] = attack[n] + attackRight[n];
    double worstLossDb = 0.0;
    for (const auto& [low, high] : { std::pair { 0.99, 1.01 }, std::pair { 3.95, 4.02 }, std::pair { 9.2, 10.1 } })
    {
        const double hz = modeBetween(peaks, rootHz(), low, high).ratio * rootHz();
        const double lossDb = decibels(std::abs(componentAt(attackMono, hz))
                                       / (std::abs(componentAt(attack, hz)) + std::abs(componentAt(attackRight, hz))));
        worstLossDb = std::min(worstLossDb, lossDb);
    }
    std::cout << fileStem(GetParam()) << " correlation " << correlation << ", mono loses at most " << -worstLossDb << " dB\n";
    EXPECT_GE(correlation, 0.6);
    EXPECT_LE(correlation, 0.95);
    EXPECT_GE(worstLossDb, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Committed, RecordedBarSound, testing::ValuesIn(recordedBars),
                         [](const testing::TestParamInfo<RecordedBar>& row) { return fileStem(row.param); });

TEST(RecordedBars, SwellSoonerOnTheHighBars)
{
    auto peakSeconds = [](const RecordedBar& bar) { return bloomOf(readFloatChannels(bar).left, bar.rootFrequency).peakSeconds; };
    const double lowest = (peakSeconds(recordedBars[0]) + peakSeconds(recordedBars[1]) + peakSeconds(recordedBars[2])) / 3.0;
    const double highest = (peakSeconds(recordedBars[10]) + peakSeconds(recordedBars[11]) + peakSeconds(recordedBars[12])) / 3.0;
    EXPECT_LT(highest, 0.8 * lowest);
}

TEST(RecordedBars, EachHasItsOwnKnockAndItsOwnTuning)
{
    // Neighbouring bars' knocks, high-passed where the modes are weak, are different noise.
    std::vector<std::vector<float>> knocks;
    std::vector<double> thirdRatios;
    for (const RecordedBar& bar : recordedBars)
    {
        const FloatChannels channels = readFloatChannels(bar);
        knocks.push_back(highPassed(slice(channels.left, 0, framesIn(0.01)), sampleRate, 2500.0));
        const auto attackPeaks = spectralPeaks(slice(channels.left, 0, framesIn(strikeSeconds)), sampleRate, peakFloorDb,
                                               strikeProminenceDb, Window::falling);
        thirdRatios.push_back(modeBetween(attackPeaks, bar.rootFrequency, 9.2, 10.1).ratio);
    }
    for (std::size_t b = 1; b < knocks.size(); ++b)
    {
        const auto& a = knocks[b - 1];
        const auto& c = knocks[b];
        const double ac = std::inner_product(a.begin(), a.end(), c.begin(), 0.0);
        const double aa = std::inner_product(a.begin(), a.end(), a.begin(), 0.0);
        const double cc = std::inner_product(c.begin(), c.end(), c.begin(), 0.0);
        EXPECT_LT(std::abs(ac) / std::sqrt(aa * cc), 0.5) << recordedBars[b].name;
    }
    // The third mode falls from near 10 on the low bars to near 9.5 on the high ones.
    EXPECT_GT((thirdRatios[0] + thirdRatios[1] + thirdRatios[2]) / 3.0, (thirdRatios[10] + thirdRatios[11] + thirdRatios[12]) / 3.0);
}
} // namespace
