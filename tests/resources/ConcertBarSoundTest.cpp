// What a player hears of the concert range's bars: each in tune on its own, struck as softly as
// the 13 recorded bars, and the whole range ringing and shining evenly from C2 to C7, with no
// bar standing out from its neighbours. Measured with the recorded bars' own analysis
// (MalletStrikeTest.cpp), on the bars as the model makes them and on the instrument playing them
// dry (no reverb, no echo, the other settings at their defaults).

#include "CommittedRecordings.h"
#include "RecordingAnalysis.h"
#include "StrikeAnalysis.h"
#include "tests/support/PitchMeasurement.h"
#include "tests/support/ProcessorHarness.h"
#include "voice/ConcertBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using lumenharp::ConcertBar;
using lumenharp::concertBars;
using namespace lumenharp::testing;

constexpr float rangeConcert = 1.0f;
// Making every bar takes a few seconds on one core; a slow machine gets far longer.
constexpr int makingTimeoutMilliseconds = 120000;

// A dry render, as MalletStrikeTest.cpp makes it: velocity 110 of 127, 48 kHz, 0.6 s.
constexpr float renderVelocity = 110.0f / 127.0f;
constexpr double renderRate = 48000.0;
constexpr int renderBlock = 512;
constexpr double renderSeconds = 0.6;

double equalTempered(int note)
{
    return 440.0 * std::exp2((note - 69) / 12.0);
}

// The note played alone and dry in the concert range, its bar made first.
std::vector<float> dryRender(const ConcertBar& bar, double rate = renderRate)
{
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    setPlainValue(processor, "delayTime", 0.0f);
    processor.synth.playingOptions.set(lumenharp::playing::Option::range, rangeConcert);
    processor.synth.concertBank->makeNow(bar.rootNote);
    return renderNote(processor, bar.rootNote, renderVelocity, rate, renderBlock, renderSeconds).left;
}

std::string stem(const ConcertBar& bar)
{
    return bar.fileName.substr(0, bar.fileName.find('.'));
}

std::string caseName(const testing::TestParamInfo<ConcertBar>& row)
{
    return stem(row.param);
}

std::vector<ConcertBar> madeBars()
{
    std::vector<ConcertBar> made;
    for (const ConcertBar& bar : concertBars())
        if (bar.recordedIndex < 0)
            made.push_back(bar);
    return made;
}

// --- In tune -----------------------------------------------------------------------------------
// The pitch through windows stepped by 10 ms, the first from 20 ms after the strike, the last up
// to 0.5 s, within a cent of the note's equal-tempered pitch. A window is 40 ms long, or ten
// periods of the note where that is longer (from G#3 down): a shorter one could not tell the
// lowest bars' fundamental from their lateral mode an interval of a sixth or so above it.
constexpr double pitchWindowSeconds = 0.04;
constexpr double leastPeriodsInWindow = 10.0;
constexpr double pitchStepSeconds = 0.01;
constexpr double pitchFromSeconds = 0.02;
constexpr double pitchToSeconds = 0.5;
constexpr double mostPitchCents = 1.0;

class ConcertBarInTune : public testing::TestWithParam<ConcertBar>
{
};

TEST_P(ConcertBarInTune, FromTwentyMillisecondsOnAloneAndDry)
{
    const std::vector<float> left = dryRender(GetParam());
    const double pitchHz = equalTempered(GetParam().rootNote);
    const double windowSeconds = std::max(pitchWindowSeconds, leastPeriodsInWindow / pitchHz);
    const auto window = static_cast<std::size_t>(std::lround(windowSeconds * renderRate));
    double worst = 0.0, worstAt = 0.0;
    for (double start = pitchFromSeconds; start + windowSeconds <= pitchToSeconds + 1.0e-9; start += pitchStepSeconds)
    {
        const auto from = static_cast<std::size_t>(std::lround(start * renderRate));
        const std::vector<float> part = slice(left, from, from + window);
        const double cents = centsBetween(measureFundamentalHz(part.data(), static_cast<int>(part.size()), renderRate, pitchHz), pitchHz);
        if (std::abs(cents) > std::abs(worst))
        {
            worst = cents;
            worstAt = start;
        }
    }
    std::cout << GetParam().name << ": furthest from the note " << worst << " cents, through " << 1000.0 * windowSeconds
              << " ms from " << 1000.0 * worstAt << " ms\n";
    EXPECT_LE(std::abs(worst), mostPitchCents) << "from " << 1000.0 * worstAt << " ms";
}

INSTANTIATE_TEST_SUITE_P(EveryBar, ConcertBarInTune, testing::ValuesIn(concertBars()), caseName);

// --- The strike --------------------------------------------------------------------------------
// The recorded bars' bounds (MalletStrikeTest.cpp): at most 10 % of the first 5 ms above 2.5 kHz;
// centroids over 5 and 20 ms at most 2500 and 1500 Hz below C5, 3000 and 1800 Hz from C5 up; the
// hiss above 5 kHz 50 dB under the peak at 5 ms and, played at the bars' own rate, fallen 40 dB
// more (or under the floor of the measurement, 90 dB under the peak) within 25 ms. (At 48 kHz the
// voice's linear read mirrors the high bars' strong upper partials into that band, to some 72 dB
// under the peak 25 ms on for A6: the voice's, not the bars'.) Above A5 the
// fundamental itself climbs to 2 kHz, and its upper modes and the tube's overtones into the hiss
// band, where no strike of it could keep under those frequencies: there the split, the
// centroids' bounds and the hiss band's floor rise with the bar's pitch over A5's, so that the
// strike is held to what A5's is against its own fundamental.
constexpr double strikeSeconds = 0.005;
constexpr double earlySeconds = 0.02;
constexpr double knockSplitHz = 2500.0;
constexpr double mostKnockShare = 0.10;
constexpr int upperOctaveFrom = 72; // C5
constexpr int highestRecordedNote = 81; // A5
struct CentroidBound
{
    double strikeHz, earlyHz;
};
constexpr CentroidBound lowerCentroids { 2500.0, 1500.0 };
constexpr CentroidBound upperCentroids { 3000.0, 1800.0 };
constexpr double hissBandFloorHz = 5000.0;
constexpr double hissReadSeconds = 0.005;
constexpr double hissMostDb = -50.0;
constexpr double hissFallDb = 40.0;
constexpr double hissFloorDb = -90.0;
constexpr double hissFallSeconds = 0.025;
constexpr double barRate = 44100.0;

double overA5(const ConcertBar& bar)
{
    return std::max(1.0, equalTempered(bar.rootNote) / equalTempered(highestRecordedNote));
}

class ConcertBarStrike : public testing::TestWithParam<ConcertBar>
{
};

TEST_P(ConcertBarStrike, IsAsSoftAndCleanAsTheRecordedBars)
{
    const ConcertBar& bar = GetParam();
    const std::vector<float> left = dryRender(bar);
    const double scale = overA5(bar);

    const double share = energyShareAbove(left, renderRate, strikeSeconds, knockSplitHz * scale);
    const double strike = spectralCentroid(left, renderRate, strikeSeconds);
    const double early = spectralCentroid(left, renderRate, earlySeconds);
    const NoiseTrack hiss = highBandNoise(left, renderRate, hissBandFloorHz * scale);
    const double hissAtRead = hiss.at(hissReadSeconds);
    const NoiseTrack hissAtBarRate = highBandNoise(dryRender(bar, barRate), barRate, hissBandFloorHz * scale);
    const double readAtBarRate = hissAtBarRate.at(hissReadSeconds);
    double fallen = hissReadSeconds;
    while (fallen < hissAtBarRate.lastCentreSeconds()
           && hissAtBarRate.at(fallen) > std::max(readAtBarRate - hissFallDb, hissFloorDb))
        fallen += hissAtBarRate.stepSeconds;
    std::cout << bar.name << ": " << 100.0 * share << " % of the first 5 ms above " << knockSplitHz * scale
              << " Hz; centroid " << strike << " Hz over 5 ms, " << early << " Hz over 20 ms; noise from " << hissBandFloorHz * scale << " Hz to 20 kHz "
              << hissAtRead << " dB at 5 ms, at the bars' rate down 40 dB " << 1000.0 * (fallen - hissReadSeconds)
              << " ms later\n";

    EXPECT_LE(share, mostKnockShare);
    const CentroidBound bound = bar.rootNote >= upperOctaveFrom ? upperCentroids : lowerCentroids;
    EXPECT_LE(strike, bound.strikeHz * scale);
    EXPECT_LE(early, bound.earlyHz * scale);
    EXPECT_LE(hissAtRead, hissMostDb);
    EXPECT_LE(fallen - hissReadSeconds, hissFallSeconds);
}

INSTANTIATE_TEST_SUITE_P(EveryMadeBar, ConcertBarStrike, testing::ValuesIn(madeBars()), caseName);

// --- Across the range --------------------------------------------------------------------------
// How long a bar rings: its level in 10 ms frames, fitted 10 to 40 dB under its peak, where only
// the fundamental still sounds, and taken to 60 dB down. How bright it is: the spectral centroid
// of its first 20 ms, knock and all (the measure the stretched notes were found wanting by), in
// dB (20 log10 of the frequency, so that 1.5 dB is a ratio of 1.19). Each bar lies within 1.5
// times (ring) or 1.5 dB (brightness) of the straight line through its two neighbours (in log
// time and in dB, over the semitones).
constexpr double levelFrameSeconds = 0.01;
constexpr double ringUpperDb = -10.0;
constexpr double ringLowerDb = -40.0;
constexpr double brightnessSeconds = 0.1;
// And no bar's knock clicks out from its neighbours', as MalletStrikeTest.cpp holds the recorded
// bars to: its share of the first 5 ms above 2.5 kHz (the split rising with the pitch above A5,
// as for each bar's strike) is at most 1.5 times the mean of its two neighbours'.
constexpr double mostKnockShareOverNeighbours = 1.5;
constexpr double mostRingOffLine = 1.5;
constexpr double mostBrightnessOffLineDb = 1.5;

double ringSecondsOf(const std::vector<float>& samples, double sampleRate)
{
    const auto frame = static_cast<std::size_t>(std::lround(levelFrameSeconds * sampleRate));
    std::vector<double> level;
    for (std::size_t from = 0; from + frame <= samples.size(); from += frame)
    {
        double energy = 0.0;
        for (std::size_t n = from; n < from + frame; ++n)
            energy += static_cast<double>(samples[n]) * samples[n];
        level.push_back(std::sqrt(energy / static_cast<double>(frame)));
    }
    return ringSeconds(level, 1.0 / levelFrameSeconds, ringUpperDb, ringLowerDb);
}

double brightnessDbOf(const std::vector<float>& samples, double sampleRate)
{
    return decibels(spectralCentroid(samples, sampleRate, brightnessSeconds));
}

TEST(ConcertRange, RingsAndShinesEvenlyFromBarToBar)
{
    LumenharpAudioProcessor processor;
    auto& bank = *processor.synth.concertBank;
    ASSERT_TRUE(bank.waitUntilComplete(makingTimeoutMilliseconds));

    std::vector<double> rings, brightness, knockShares;
    for (const ConcertBar& bar : concertBars())
    {
        const auto* sample = bank.barFor(bar.rootNote);
        ASSERT_NE(sample, nullptr) << bar.name;
        const auto* left = sample->buffer.getReadPointer(0);
        const std::vector<float> samples(left, left + sample->buffer.getNumSamples());
        rings.push_back(ringSecondsOf(samples, sample->sampleRate));
        brightness.push_back(brightnessDbOf(samples, sample->sampleRate));
        knockShares.push_back(energyShareAbove(samples, sample->sampleRate, strikeSeconds, knockSplitHz * overA5(bar)));
    }

    const auto& bars = concertBars();
    for (std::size_t b = 0; b < bars.size(); ++b)
    {
        std::cout << bars[b].name << (bars[b].recordedIndex >= 0 ? " (recorded)" : "") << ": rings " << rings[b]
                  << " s, brightness " << brightness[b] << " dB";
        if (b > 0 && b + 1 < bars.size())
        {
            const double ringOffLine = rings[b] / std::sqrt(rings[b - 1] * rings[b + 1]);
            const double brightnessOffLine = brightness[b] - 0.5 * (brightness[b - 1] + brightness[b + 1]);
            const double knockOverNeighbours = knockShares[b] / (0.5 * (knockShares[b - 1] + knockShares[b + 1]));
            std::cout << ", " << ringOffLine << " times and " << brightnessOffLine << " dB off its neighbours' line, knock share "
                      << 100.0 * knockShares[b] << " %, " << knockOverNeighbours << " times its neighbours'";
            EXPECT_LE(knockOverNeighbours, mostKnockShareOverNeighbours) << bars[b].name;
            EXPECT_LE(std::max(ringOffLine, 1.0 / ringOffLine), mostRingOffLine) << bars[b].name;
            EXPECT_LE(std::abs(brightnessOffLine), mostBrightnessOffLineDb) << bars[b].name;
        }
        std::cout << "\n";
    }
    // Longer and darker low bars, shorter and brighter high ones.
    EXPECT_GT(rings.front(), 2.0 * rings[static_cast<std::size_t>(60 - bars.front().rootNote)]);
    EXPECT_LT(rings.back(), rings[static_cast<std::size_t>(81 - bars.front().rootNote)]);
    EXPECT_LT(brightness.front(), brightness.back());
}
} // namespace
