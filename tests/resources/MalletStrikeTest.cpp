// What a player hears of the yarn mallet in each bar's first tenth of a second: a short, soft,
// dull knock that is over within a few tens of milliseconds, no hiss above it, the same from
// bar to bar, and the note in tune from the start. Measured on the committed files and on the
// instrument playing them dry (no reverb, no echo, the other settings at their defaults).

#include "CommittedRecordings.h"
#include "RecordingAnalysis.h"
#include "StrikeAnalysis.h"
#include "tests/support/PitchMeasurement.h"
#include "tests/support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using lumenharp::RecordedBar;
using lumenharp::recordedBars;
using namespace lumenharp::testing;

// A dry render: velocity 110 of 127, at 48 kHz, for 0.6 s (the pitch is followed through 0.5 s).
constexpr float renderVelocity = 110.0f / 127.0f;
constexpr double renderRate = 48000.0;
constexpr int renderBlock = 512;
constexpr double renderSeconds = 0.6;

// The strike's brightness: the share of its first 5 ms above 2.5 kHz, and its centroid over the
// first 5 and 20 ms. The upper octave's small bars may be a little brighter.
constexpr double strikeSeconds = 0.005;
constexpr double knockSplitHz = 2500.0;
constexpr double mostKnockShare = 0.10;
constexpr double earlySeconds = 0.02;
constexpr int upperOctaveFrom = 72; // C5
struct CentroidBound
{
    double strikeHz, earlyHz;
};
constexpr CentroidBound lowerCentroids { 2500.0, 1500.0 };
constexpr CentroidBound upperCentroids { 3000.0, 1800.0 };

// The hiss: at least 50 dB under the note's peak at 5 ms, and within 25 ms after that fallen by
// 40 dB more, or under the floor of the measurement, 90 dB under the peak.
// Played at another rate than the files' 44.1 kHz, the voice's linear read mirrors the bars'
// upper partials into that band, 80-90 dB under the peak 25 ms on and fading with them over
// some 50 ms: there the band need only be 75 dB under the peak by then, far below hearing.
// Played at the files' own rate, it falls the whole way.
constexpr double hissReadSeconds = 0.005;
constexpr double hissMostDb = -50.0;
constexpr double hissFallDb = 40.0;
constexpr double hissFloorDb = -90.0;
constexpr double hissFallSeconds = 0.025;
constexpr double hissUnderReadImagesDb = -75.0;

// The pitch, through a 40 ms window stepped by 10 ms, from 20 ms to 0.5 s after the strike.
constexpr double pitchWindowSeconds = 0.04;
constexpr double pitchStepSeconds = 0.01;
constexpr double pitchFromSeconds = 0.02;
constexpr double pitchToSeconds = 0.5;
constexpr double mostPitchCents = 2.0;

// The note's equal-tempered pitch, A4 = 440 Hz.
double equalTempered(int note)
{
    return 440.0 * std::exp2((note - 69) / 12.0);
}

enum class Source
{
    committedFile,
    dryRender,
    dryRenderAtFileRate // the instrument played at the recordings' own rate, read without resampling images
};

struct Heard
{
    std::vector<float> left; // the microphone over the bar, nearest the mallet
    double sampleRate;
    double pitchHz; // where the note should sound
};

Heard hear(const RecordedBar& bar, Source source)
{
    if (source == Source::committedFile)
        return { readFloatChannels(bar).left, recordingRate, bar.rootFrequency };
    LumenharpAudioProcessor processor;
    setPlainValue(processor, "reverbMix", 0.0f);
    setPlainValue(processor, "delayTime", 0.0f);
    const double rate = source == Source::dryRender ? renderRate : recordingRate;
    return { renderNote(processor, bar.rootNote, renderVelocity, rate, renderBlock, renderSeconds).left, rate,
             equalTempered(bar.rootNote) };
}

std::string stem(const RecordedBar& bar)
{
    const std::string file = bar.fileName;
    return file.substr(0, file.find('.'));
}

const char* suffix(Source source)
{
    switch (source)
    {
        case Source::committedFile: return "File";
        case Source::dryRender: return "Dry";
        case Source::dryRenderAtFileRate: return "DryAtFileRate";
    }
    return "";
}

struct Case
{
    RecordedBar bar;
    Source source;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.bar.fileName << " " << suffix(row.source);
}

std::vector<Case> everyBar(std::initializer_list<Source> sources)
{
    std::vector<Case> cases;
    for (const Source source : sources)
        for (const RecordedBar& bar : recordedBars)
            cases.push_back({ bar, source });
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& row)
{
    return stem(row.param.bar) + suffix(row.param.source);
}

class MalletStrike : public testing::TestWithParam<Case>
{
protected:
    void SetUp() override { heard = hear(GetParam().bar, GetParam().source); }

    std::string name() const { return stem(GetParam().bar) + " " + suffix(GetParam().source); }

    Heard heard;
};

TEST_P(MalletStrike, KeepsTheFirstFiveMillisecondsBelowTwoAndAHalfKilohertz)
{
    const double share = energyShareAbove(heard.left, heard.sampleRate, strikeSeconds, knockSplitHz);
    std::cout << name() << ": " << 100.0 * share << " % of the first 5 ms above 2.5 kHz\n";
    EXPECT_LE(share, mostKnockShare);
}

TEST_P(MalletStrike, SoundsDullAtFiveAndTwentyMilliseconds)
{
    const double strike = spectralCentroid(heard.left, heard.sampleRate, strikeSeconds);
    const double early = spectralCentroid(heard.left, heard.sampleRate, earlySeconds);
    std::cout << name() << ": centroid " << strike << " Hz over 5 ms, " << early << " Hz over 20 ms\n";
    const CentroidBound bound = GetParam().bar.rootNote >= upperOctaveFrom ? upperCentroids : lowerCentroids;
    EXPECT_LE(strike, bound.strikeHz);
    EXPECT_LE(early, bound.earlyHz);
}

// Run on its own so that it can be heard at the files' rate as well.
class HighBand : public MalletStrike
{
};

TEST_P(HighBand, CarriesNoHissAboveFiveKilohertz)
{
    const NoiseTrack hiss = highBandNoise(heard.left, heard.sampleRate);
    const double atRead = hiss.at(hissReadSeconds);
    double fallen = hissReadSeconds;
    while (fallen < hiss.lastCentreSeconds() && hiss.at(fallen) > std::max(atRead - hissFallDb, hissFloorDb))
        fallen += hiss.stepSeconds;
    const double afterFall = hiss.at(hissReadSeconds + hissFallSeconds);
    std::cout << name() << ": 5-20 kHz noise " << atRead << " dB under the peak at 5 ms, down 40 dB "
              << 1000.0 * (fallen - hissReadSeconds) << " ms later, " << afterFall << " dB 25 ms later\n";
    EXPECT_LE(atRead, hissMostDb);
    if (GetParam().source == Source::dryRender)
    {
        EXPECT_LE(afterFall, hissUnderReadImagesDb);
    }
    else
    {
        EXPECT_LE(fallen - hissReadSeconds, hissFallSeconds);
    }
}

TEST_P(MalletStrike, IsInTuneFromTwentyMillisecondsOn)
{
    const auto window = static_cast<std::size_t>(std::lround(pitchWindowSeconds * heard.sampleRate));
    double worst = 0.0, worstAt = 0.0;
    for (double centre = pitchFromSeconds; centre <= pitchToSeconds + 1.0e-9; centre += pitchStepSeconds)
    {
        const auto from = static_cast<std::size_t>(std::lround((centre - 0.5 * pitchWindowSeconds) * heard.sampleRate));
        const std::vector<float> part = slice(heard.left, from, from + window);
        const double hz = measureFundamentalHz(part.data(), static_cast<int>(part.size()), heard.sampleRate, heard.pitchHz);
        const double cents = centsBetween(hz, heard.pitchHz);
        if (std::abs(cents) > std::abs(worst))
        {
            worst = cents;
            worstAt = centre;
        }
    }
    std::cout << name() << ": furthest from the note " << worst << " cents, at " << 1000.0 * worstAt << " ms\n";
    EXPECT_LE(std::abs(worst), mostPitchCents) << "at " << 1000.0 * worstAt << " ms";
}

INSTANTIATE_TEST_SUITE_P(EveryBar, MalletStrike, testing::ValuesIn(everyBar({ Source::committedFile, Source::dryRender })),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EveryBar, HighBand,
                         testing::ValuesIn(everyBar({ Source::committedFile, Source::dryRender, Source::dryRenderAtFileRate })),
                         caseName);

// The second bending mode, two octaves up, against the fundamental in the first tenth of a
// second: one bar's never jumps from its neighbour's, and on the upper octave it fades with
// pitch, to no more than -20 dB on A5.
constexpr double attackSeconds = 0.1;
constexpr double mostSecondModeStepDb = 4.0;
constexpr double mostTopSecondModeDb = -20.0;
constexpr int upperOctaveBars = 6; // C5 to A5

double secondModeDb(const Heard& heard)
{
    const auto peaks = spectralPeaks(slice(heard.left, 0, static_cast<std::size_t>(std::lround(attackSeconds * heard.sampleRate))),
                                     heard.sampleRate, -60.0, 12.0, Window::hann);
    return strongestPeakBetween(peaks, 3.95 * heard.pitchHz, 4.02 * heard.pitchHz).decibels;
}

class SecondModeAcrossTheBars : public testing::TestWithParam<Source>
{
};

TEST_P(SecondModeAcrossTheBars, StepsEvenlyAndFadesOnTheTopBars)
{
    std::vector<double> levels;
    for (const RecordedBar& bar : recordedBars)
    {
        levels.push_back(secondModeDb(hear(bar, GetParam())));
        std::cout << bar.name << " second mode " << levels.back() << " dB\n";
    }
    for (std::size_t b = 1; b < levels.size(); ++b)
        EXPECT_LE(std::abs(levels[b] - levels[b - 1]), mostSecondModeStepDb) << recordedBars[b - 1].name << " to " << recordedBars[b].name;
    EXPECT_LE(levels.back(), mostTopSecondModeDb);

    // The least-squares slope over the upper octave, in dB a semitone.
    double sumX = 0.0, sumY = 0.0, sumXX = 0.0, sumXY = 0.0;
    const std::size_t first = levels.size() - upperOctaveBars;
    for (std::size_t b = first; b < levels.size(); ++b)
    {
        const double x = recordedBars[b].rootNote;
        sumX += x;
        sumY += levels[b];
        sumXX += x * x;
        sumXY += x * levels[b];
    }
    const double n = upperOctaveBars;
    const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    std::cout << "second mode over the upper octave: " << slope << " dB a semitone\n";
    EXPECT_LT(slope, 0.0);
}

std::string sourceName(const testing::TestParamInfo<Source>& row)
{
    return row.param == Source::committedFile ? "File" : "Dry";
}

INSTANTIATE_TEST_SUITE_P(BothWays, SecondModeAcrossTheBars, testing::Values(Source::committedFile, Source::dryRender), sourceName);

// No bar's knock clicks out from its neighbours': its share of the first 5 ms above 2.5 kHz is
// at most 1.5 times the mean of its two neighbours' (the end bars' one neighbour's).
constexpr double mostKnockShareOverNeighbours = 1.5;

class KnockAcrossTheBars : public testing::TestWithParam<Source>
{
};

TEST_P(KnockAcrossTheBars, ClicksNoMoreOnOneBarThanOnItsNeighbours)
{
    std::vector<double> shares;
    for (const RecordedBar& bar : recordedBars)
    {
        const Heard heard = hear(bar, GetParam());
        shares.push_back(energyShareAbove(heard.left, heard.sampleRate, strikeSeconds, knockSplitHz));
    }
    for (std::size_t b = 0; b < shares.size(); ++b)
    {
        const double neighbours = b == 0                   ? shares[1]
                                  : b + 1 == shares.size() ? shares[b - 1]
                                                           : 0.5 * (shares[b - 1] + shares[b + 1]);
        const double ratio = shares[b] / neighbours;
        std::cout << recordedBars[b].name << " knock share " << 100.0 * shares[b] << " %, " << ratio
                  << " times its neighbours'\n";
        EXPECT_LE(ratio, mostKnockShareOverNeighbours) << recordedBars[b].name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, KnockAcrossTheBars, testing::Values(Source::committedFile, Source::dryRender), sourceName);
} // namespace
