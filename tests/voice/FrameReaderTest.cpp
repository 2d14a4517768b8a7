/*
 * Holds the fast frame reader to the plain one, bit for bit, and the plain one to linear
 * interpolation worked out separately. Each case turns a start and a ratio into a fixed-point
 * phase and step, then runs both readers over the same stereo frames. Their end phases and outputs
 * are compared.
 */
#include "voice/FrameReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace lumenharp;

namespace
{
struct ReadCase
{
    double start; // frames
    double ratio;
    int count;
};

// Frames with a different value everywhere, so that a wrong frame or fraction shows.
std::vector<float> frames(int length, float frequency)
{
    std::vector<float> out(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = std::sin(frequency * static_cast<float>(i)) * 0.9f;
    return out;
}

struct FrameReaderTest : ::testing::TestWithParam<ReadCase>
{
};
} // namespace

TEST_P(FrameReaderTest, FourAtATimeEqualsThePlainReadBitForBit)
{
    const auto& c = GetParam();
    // 4096 frames cover the longest case: its last read is at 100.5 + 999 * 3.97 = 4066.53, which
    // needs frames 4066 and 4067. A case that reaches further needs longer input.
    const auto left = frames(4096, 0.37f);
    const auto right = frames(4096, 1.91f);
    const auto phase = static_cast<std::uint64_t>(c.start * framereader::phaseUnit);
    const auto step = static_cast<std::uint64_t>(std::llround(c.ratio * framereader::phaseUnit));

    std::vector<float> fastLeft(static_cast<size_t>(c.count)), fastRight(fastLeft.size());
    std::vector<float> plainLeft(fastLeft.size()), plainRight(fastLeft.size());
    const auto fastEnd = framereader::read(left.data(), right.data(), phase, step, 0.7f, fastLeft.data(),
                                           fastRight.data(), c.count);
    const auto plainEnd = framereader::readPlain(left.data(), right.data(), phase, step, 0.7f, plainLeft.data(),
                                                 plainRight.data(), c.count);

    EXPECT_EQ(fastEnd, plainEnd);
    // Comparing bytes is stricter than comparing floats, which would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(fastLeft.data(), plainLeft.data(), fastLeft.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(fastRight.data(), plainRight.data(), fastRight.size() * sizeof(float)), 0);

    // And the plain read is the interpolation it claims to be.
    for (int k = 0; k < c.count; k += 37)
    {
        // Multiplying in integers keeps the phase exact. In the second case k = 37 gives 0.25 + 37
        // * 1.0176 = 37.9012, so the result lies 0.9012 of the way from frame 37 to frame 38.
        const auto position = static_cast<double>(phase + static_cast<std::uint64_t>(k) * step) / framereader::phaseUnit;
        const auto i = static_cast<size_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(i));
        EXPECT_NEAR(plainLeft[static_cast<size_t>(k)], (left[i] + frac * (left[i + 1] - left[i])) * 0.7f, 1.0e-6f);
    }
}

// A count of 127 is 31 groups of four and 3 left over; a count of 3 never fills a group.
INSTANTIATE_TEST_SUITE_P(Voices, FrameReaderTest,
                         ::testing::Values(ReadCase { 0.0, 1.0, 128 },          // whole frames, no fraction
                                           ReadCase { 0.25, 1.0176, 128 },      // a bar's own note
                                           ReadCase { 10.7, 0.93274, 127 },     // a tail that is not four long
                                           ReadCase { 3.999, 0.5, 3 },          // only the tail
                                           ReadCase { 100.5, 3.97, 1000 },      // far above the bar
                                           ReadCase { 1.0e-9, 0.0312, 64 }));  // far below it
