#include "CommittedRecordings.h"
#include "voice/RecordedTakes.h"
#include "tests/support/PitchMeasurement.h"
#include "tests/support/PlainMaths.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using lumenharp::RecordedBar;
using lumenharp::testing::centsBetween;
using lumenharp::testing::Channels;
using lumenharp::testing::committedFile;
using lumenharp::testing::measureFundamentalHz;
using lumenharp::testing::readBytes;
using lumenharp::testing::readChannels;

constexpr int sampleRate = lumenharp::testing::recordingRate;
constexpr int headerBytes = lumenharp::testing::recordingHeaderBytes;
constexpr double fullScale = lumenharp::testing::recordingFullScale;
constexpr int bytesPerFrame = 6;         // two channels of three bytes
constexpr int framesPerMs = sampleRate / 1000; // 44.1 rounded down; close enough for the windows below

std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::string fourCC(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

std::vector<float> toFloat(const std::vector<std::int32_t>& samples, std::size_t from, std::size_t to)
{
    std::vector<float> out;
    for (std::size_t n = from; n < to; ++n)
        out.push_back(static_cast<float>(samples[n] / fullScale));
    return out;
}

double measure(const std::vector<float>& samples, double expectedHz)
{
    return measureFundamentalHz(samples.data(), static_cast<int>(samples.size()), sampleRate, expectedHz);
}

// The Hann-windowed spectrum's magnitude at one frequency.
double magnitudeAt(const std::vector<float>& samples, double hz)
{
    const double pi = juce::MathConstants<double>::pi;
    double re = 0.0, im = 0.0;
    const double span = static_cast<double>(samples.size() - 1);
    for (std::size_t n = 0; n < samples.size(); ++n)
    {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(n) / span);
        const double phase = 2.0 * pi * hz * static_cast<double>(n) / sampleRate;
        re += hann * samples[n] * std::cos(phase);
        im -= hann * samples[n] * std::sin(phase);
    }
    return std::hypot(re, im);
}

class RecordingFile : public testing::TestWithParam<RecordedBar>
{
};

TEST_P(RecordingFile, IsStereo24BitPcmWithOnlyAFormatAndADataChunk)
{
    const RecordedBar& recording = GetParam();
    const std::vector<unsigned char> bytes = readBytes(committedFile(recording));
    const auto expectedSize = static_cast<std::size_t>(headerBytes + bytesPerFrame * recording.frames);
    ASSERT_EQ(bytes.size(), expectedSize);

    EXPECT_EQ(fourCC(bytes, 0), "RIFF");
    EXPECT_EQ(littleEndian(bytes, 4, 4) + 8, bytes.size()); // the RIFF length leaves out its own 8-byte header
    EXPECT_EQ(fourCC(bytes, 8), "WAVE");
    EXPECT_EQ(fourCC(bytes, 12), "fmt ");
    EXPECT_EQ(littleEndian(bytes, 16, 4), 16u); // plain PCM format block
    EXPECT_EQ(littleEndian(bytes, 20, 2), 1u);  // integer PCM
    EXPECT_EQ(littleEndian(bytes, 22, 2), 2u);  // stereo
    EXPECT_EQ(littleEndian(bytes, 24, 4), 44100u);
    EXPECT_EQ(littleEndian(bytes, 28, 4), 264600u); // bytes per second: 44100 frames of 6 bytes
    EXPECT_EQ(littleEndian(bytes, 32, 2), 6u);      // block align: one frame
    EXPECT_EQ(littleEndian(bytes, 34, 2), 24u);     // bits per sample
    EXPECT_EQ(fourCC(bytes, 36), "data");
    EXPECT_EQ(littleEndian(bytes, 40, 4), static_cast<std::uint32_t>(bytesPerFrame * recording.frames));
}

TEST_P(RecordingFile, StartsSilentAtTheStrikePeaksAtOnceAndFadesToSilence)
{
    const RecordedBar& recording = GetParam();
    const Channels channels = readChannels(recording);
    ASSERT_EQ(channels.left.size(), static_cast<std::size_t>(recording.frames));
    const std::size_t last = channels.left.size() - 1;

    EXPECT_EQ(channels.left[0], 0);
    EXPECT_EQ(channels.right[0], 0);
    EXPECT_EQ(channels.left[last], 0);
    EXPECT_EQ(channels.right[last], 0);

    std::vector<std::int32_t> loudness(channels.left.size());
    for (std::size_t n = 0; n < loudness.size(); ++n)
        loudness[n] = std::max(std::abs(channels.left[n]), std::abs(channels.right[n]));
    const auto loudest = static_cast<std::size_t>(std::max_element(loudness.begin(), loudness.end()) - loudness.begin());
    EXPECT_LE(loudest, 529u) << "the loudest frame lies in the first 12 ms";
    EXPECT_LT(loudness[loudest], 8388607) << "no sample at full scale";

    // Counting back from the end in blocks of one period of the fundamental, over the last 10 ms
    // and one block before them, the peaks only ever fall, and the last block is well under half
    // of the first: a fade, not a cut and not only the bar's own slow decay.
    const auto period = static_cast<std::size_t>(std::ceil(sampleRate / recording.rootFrequency));
    const std::size_t blocks = (10 * framesPerMs + period - 1) / period + 1;
    std::vector<std::int32_t> peaks; // oldest first
    for (std::size_t b = blocks; b-- > 0;)
    {
        const auto begin = loudness.end() - static_cast<std::ptrdiff_t>((b + 1) * period);
        peaks.push_back(*std::max_element(begin, begin + static_cast<std::ptrdiff_t>(period)));
    }
    for (std::size_t b = 1; b < peaks.size(); ++b)
        EXPECT_LT(peaks[b], peaks[b - 1]) << "block " << b << " of the last " << peaks.size();
    EXPECT_LT(peaks.back(), peaks.front() / 2);
}

TEST_P(RecordingFile, RingsAtItsRootWithTheBarsOvertoneInTwoDifferentChannels)
{
    const RecordedBar& recording = GetParam();
    const Channels channels = readChannels(recording);
    ASSERT_EQ(channels.left.size(), static_cast<std::size_t>(recording.frames));

    // The ringing bar, from 10 ms after the strike until 20 ms before the end, clear of the fade.
    const std::size_t from = 10 * framesPerMs;
    const std::size_t to = channels.left.size() - 20 * framesPerMs;
    const std::vector<float> left = toFloat(channels.left, from, to);
    const std::vector<float> right = toFloat(channels.right, from, to);
    const double leftHz = measure(left, recording.rootFrequency);
    const double rightHz = measure(right, recording.rootFrequency);
    EXPECT_NEAR(centsBetween(leftHz, recording.rootFrequency), 0.0, 1.0);
    EXPECT_NEAR(centsBetween(rightHz, recording.rootFrequency), 0.0, 1.0);
    EXPECT_NEAR(centsBetween(rightHz, leftHz), 0.0, 0.1) << "both microphones hear the same pitch";

    double difference = 0.0, level = 0.0;
    for (std::size_t n = 0; n < left.size(); ++n)
    {
        difference += (left[n] - right[n]) * (left[n] - right[n]);
        level += left[n] * left[n];
    }
    EXPECT_GT(std::sqrt(difference / level), 0.05) << "a stereo recording, not one channel twice";

    // In the first tenth of a second the second mode, which a marimba bar has at 3.99 times the
    // fundamental (within a tenth of 4), is strong: no more than 30 dB under the fundamental. A
    // plain sine would have nothing there but the noise floor.
    const std::vector<float> attack = toFloat(channels.left, from, from + 100 * framesPerMs);
    const double fundamentalHz = measure(attack, recording.rootFrequency);
    const double overtoneHz = measure(attack, 3.99 * recording.rootFrequency);
    EXPECT_NEAR(overtoneHz / fundamentalHz, 4.0, 0.1);
    EXPECT_GT(20.0 * std::log10(magnitudeAt(attack, overtoneHz) / magnitudeAt(attack, fundamentalHz)), -30.0);
}

INSTANTIATE_TEST_SUITE_P(Committed, RecordingFile, testing::ValuesIn(lumenharp::recordedBars),
                         [](const testing::TestParamInfo<RecordedBar>& row) {
                             const std::string file = row.param.fileName;
                             return file.substr(0, file.find('.'));
                         });

// A fresh folder of its own under the system's temporary folder, removed again at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const auto base = std::filesystem::temp_directory_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // Another run may have made the same name at the same tick; try the next one.
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt)
        {
            const auto candidate = base / ("lumenharp-recordings-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            if (std::filesystem::create_directory(candidate))
                path = candidate;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path path;
};

// The tool runs once as the machine would run it and once on the maths library's plain paths
// (its fused multiply-add versions of exp, sin and pow, chosen on processors that have them,
// round differently; the C library's tunables switch them off), so the committed takes are shown
// to be what a processor with or without those features makes.
class RecordingFiles : public testing::TestWithParam<const char*>
{
};

TEST_P(RecordingFiles, AreRemadeByteForByteByTheTool)
{
    const TemporaryFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string command = std::string(GetParam()) + " \"" + LUMENHARP_MAKE_RECORDINGS_PATH + "\" \""
                                + folder.path.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const RecordedBar& recording : lumenharp::recordedBars)
    {
        SCOPED_TRACE(recording.fileName);
        const std::vector<unsigned char> made = readBytes(folder.path / recording.fileName);
        const std::vector<unsigned char> committed = readBytes(committedFile(recording));
        ASSERT_FALSE(committed.empty());
        EXPECT_EQ(made.size(), committed.size());
        const auto firstDifference = std::mismatch(made.begin(), made.end(), committed.begin(), committed.end());
        EXPECT_TRUE(firstDifference.first == made.end() && firstDifference.second == committed.end())
            << "first different byte at " << (firstDifference.first - made.begin());
    }

    // And the bars struck again, in takes/.
    for (const RecordedBar& recording : lumenharp::recordedBars)
        for (int take = 2; take <= lumenharp::takesPerBar; ++take)
        {
            const std::string file = lumenharp::takeFileName(recording, take);
            SCOPED_TRACE(file);
            const std::vector<unsigned char> made = readBytes(folder.path / "takes" / file);
            const std::vector<unsigned char> committed = readBytes(std::filesystem::path(LUMENHARP_RESOURCE_DIR) / "takes" / file);
            ASSERT_FALSE(committed.empty());
            EXPECT_TRUE(made == committed) << made.size() << " bytes made, " << committed.size() << " committed";
        }
}

INSTANTIATE_TEST_SUITE_P(OnAnyProcessor, RecordingFiles,
                         testing::Values("env", plainMathsEnvironment));
} // namespace
