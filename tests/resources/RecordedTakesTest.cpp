// Every bar struck three times: the takes must sound like one bar (the same level, pitch, ring and
// brightness of knock) and yet not like one strike (their first 50 ms differ). Measured on the
// committed files, one row per bar.

#include "CommittedTakes.h"
#include "RecordingAnalysis.h"
#include "StrikeAnalysis.h"
#include "tests/support/PitchMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using lumenharp::RecordedBar;
using lumenharp::recordedBars;
using lumenharp::takesPerBar;
using namespace lumenharp::testing;

constexpr double sampleRate = recordingRate;

// The same bar: level over the first 300 ms within 0.5 dB, pitch within half a cent, the
// fundamental's ring time within 5 %.
constexpr double levelSeconds = 0.3;
constexpr double mostLevelDifferenceDb = 0.5;
constexpr double mostPitchDifferenceCents = 0.5;
constexpr double mostRingDifference = 0.05;
// The pitch from 10 ms after the strike until 20 ms before the end, clear of the fade (as the
// recordings' own test reads it).
constexpr double pitchFromSeconds = 0.01;
constexpr double pitchEndMarginSeconds = 0.02;
// The ring through a 20 ms window, over the stretch 10 to 40 dB under the peak.
constexpr double ringWindowSeconds = 0.02;
constexpr double ringUpperDb = -10.0;
constexpr double ringLowerDb = -40.0;

// The knock kept by the rule the tool strikes by (barmodel/KnockChoice): the share of the
// first 5 ms above 2.5 kHz within 12 % of a line from 2.5 % on the lowest bar, rising evenly in
// log to 8 % on the highest. A hundredth more either way for the 24-bit rounding and the
// measurement's own filter.
constexpr double knockSeconds = 0.005;
constexpr double knockSplitHz = 2500.0;
constexpr double lowestBarShare = 0.025;
constexpr double highestBarShare = 0.08;
constexpr double mostOffLine = 0.12 + 0.01;
constexpr double lowestNote = 60.0;
constexpr double rangeSemitones = 21.0;

// Not one strike: the first 50 ms of two takes correlate below 0.98 in either channel.
constexpr double strikeSeconds = 0.05;
constexpr double mostStrikeCorrelation = 0.98;

std::size_t framesIn(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

double levelDb(const FloatChannels& take)
{
    double sum = 0.0;
    const std::size_t frames = std::min(framesIn(levelSeconds), take.left.size());
    for (std::size_t n = 0; n < frames; ++n)
        sum += take.left[n] * take.left[n] + take.right[n] * take.right[n];
    return 10.0 * std::log10(sum / static_cast<double>(2 * frames));
}

double pitchHz(const FloatChannels& take, const RecordedBar& bar)
{
    const std::vector<float> ringing = slice(take.left, framesIn(pitchFromSeconds), take.left.size() - framesIn(pitchEndMarginSeconds));
    return measureFundamentalHz(ringing.data(), static_cast<int>(ringing.size()), sampleRate, bar.rootFrequency);
}

double ringOf(const FloatChannels& take, const RecordedBar& bar)
{
    return ringSeconds(envelopeAt(take.left, sampleRate, bar.rootFrequency, ringWindowSeconds), sampleRate, ringUpperDb,
                       ringLowerDb);
}

double knockLine(const RecordedBar& bar)
{
    const double place = (bar.rootNote - lowestNote) / rangeSemitones;
    return lowestBarShare * std::pow(highestBarShare / lowestBarShare, place);
}

double correlation(const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    const std::size_t frames = std::min({ framesIn(strikeSeconds), a.size(), b.size() });
    for (std::size_t n = 0; n < frames; ++n)
    {
        ab += static_cast<double>(a[n]) * b[n];
        aa += static_cast<double>(a[n]) * a[n];
        bb += static_cast<double>(b[n]) * b[n];
    }
    return ab / std::sqrt(aa * bb);
}

class RecordedTakes : public testing::TestWithParam<RecordedBar>
{
protected:
    void SetUp() override
    {
        for (int t = 0; t < takesPerBar; ++t)
            takes[static_cast<std::size_t>(t)] = readTakeChannels(GetParam(), t + 1);
        for (const auto& take : takes)
            ASSERT_EQ(take.left.size(), static_cast<std::size_t>(GetParam().frames)) << "every take as long as the first";
    }

    std::string row(int take) const { return std::string(GetParam().name) + " take " + std::to_string(take); }

    std::array<FloatChannels, takesPerBar> takes;
};

TEST_P(RecordedTakes, MatchTheFirstTakeInLevelPitchAndRing)
{
    const RecordedBar& bar = GetParam();
    const double firstLevel = levelDb(takes[0]);
    const double firstPitch = pitchHz(takes[0], bar);
    const double firstRing = ringOf(takes[0], bar);
    for (int t = 2; t <= takesPerBar; ++t)
    {
        const FloatChannels& take = takes[static_cast<std::size_t>(t - 1)];
        const double levelDifference = levelDb(take) - firstLevel;
        const double pitchDifference = centsBetween(pitchHz(take, bar), firstPitch);
        const double ringRatio = ringOf(take, bar) / firstRing;
        std::cout << std::fixed << std::setprecision(3) << row(t) << ": level " << levelDifference << " dB, pitch "
                  << pitchDifference << " cents, ring " << 100.0 * (ringRatio - 1.0) << " % against take 1 ("
                  << firstLevel << " dB, " << firstPitch << " Hz, T60 " << firstRing << " s)\n";
        EXPECT_LE(std::abs(levelDifference), mostLevelDifferenceDb) << row(t);
        EXPECT_LE(std::abs(pitchDifference), mostPitchDifferenceCents) << row(t);
        EXPECT_LE(std::abs(ringRatio - 1.0), mostRingDifference) << row(t);
    }
}

TEST_P(RecordedTakes, KnockAsEvenlyAcrossTheBarsAsTheFirstTake)
{
    const double line = knockLine(GetParam());
    for (int t = 1; t <= takesPerBar; ++t)
    {
        const double share = energyShareAbove(takes[static_cast<std::size_t>(t - 1)].left, sampleRate, knockSeconds, knockSplitHz);
        std::cout << std::fixed << std::setprecision(3) << row(t) << ": knock share " << 100.0 * share << " %, "
                  << share / line << " of the line\n";
        EXPECT_NEAR(share / line, 1.0, mostOffLine) << row(t);
    }
}

TEST_P(RecordedTakes, DifferInTheStrike)
{
    for (int a = 1; a <= takesPerBar; ++a)
        for (int b = a + 1; b <= takesPerBar; ++b)
        {
            const FloatChannels& first = takes[static_cast<std::size_t>(a - 1)];
            const FloatChannels& second = takes[static_cast<std::size_t>(b - 1)];
            const double left = correlation(first.left, second.left);
            const double right = correlation(first.right, second.right);
            std::cout << std::fixed << std::setprecision(4) << GetParam().name << " takes " << a << " and " << b
                      << ": first 50 ms correlate " << left << " left, " << right << " right\n";
            EXPECT_LT(left, mostStrikeCorrelation) << GetParam().name << " takes " << a << " and " << b;
            EXPECT_LT(right, mostStrikeCorrelation) << GetParam().name << " takes " << a << " and " << b;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryBar, RecordedTakes, testing::ValuesIn(recordedBars),
                         [](const testing::TestParamInfo<RecordedBar>& row) {
                             const std::string file = row.param.fileName;
                             return file.substr(0, file.find('.'));
                         });
} // namespace
