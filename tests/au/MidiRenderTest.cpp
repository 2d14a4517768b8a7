/*
 * Plays the unit through MIDI events and render calls and examines the samples it returns. Each
 * sounding test prepares the unit, queues a note and then renders, in that order, since an event
 * applies to the slice rendered after it. Pitch, start position and silence are judged from the
 * left channel. The last test gives render one unacceptable condition at a time and checks both
 * the status and that the left buffer keeps its contents.
 */
#include "HostedUnit.h"

#include "support/PitchMeasurement.h"

#include <algorithm>
#include <cmath>

using namespace lumenharp::au;
using namespace lumenharp::testing;

namespace
{
constexpr double rate = 44100.0;
constexpr std::uint32_t slice = 512; // a usual host slice
constexpr int noteOn = 0x90;         // channel 1
constexpr int a4 = 69;        // the MIDI note of 440 Hz
constexpr int velocity = 100; // a firm, ordinary strike

// Takes magnitudes, so a negative swing counts too. An empty range gives 0.
float peak(const float* begin, const float* end)
{
    float largest = 0.0f;
    for (auto* sample = begin; sample != end; ++sample)
        largest = std::max(largest, std::abs(*sample));
    return largest;
}
} // namespace

TEST(AudioUnitMidi, ANoteSentThroughTheSelectorSoundsInTune)
{
    HostedUnit unit;
    ASSERT_EQ(unit.prepare(rate, slice), Status::ok);
    ASSERT_EQ(unit.midi(noteOn, a4, velocity), Status::ok);

    const auto left = unit.renderLeft(static_cast<int>(0.7 * rate), static_cast<int>(slice)); // long enough to measure
    EXPECT_GT(peak(left.data(), left.data() + left.size()), 0.05f); // clearly audible

    // At 44100 Hz this leaves out the first 882 frames, and the length passed on is shortened by
    // as much to stay within the buffer.
    const auto skip = static_cast<int>(0.02 * rate); // past the mallet's contact noise
    const auto measured = measureFundamentalHz(left.data() + skip, static_cast<int>(left.size()) - skip, rate, 440.0);
    // The tolerance is one cent, about 0.25 Hz at 440 Hz.
    EXPECT_NEAR(centsBetween(measured, 440.0), 0.0, 1.0);
}

TEST(AudioUnitMidi, ANoteStartsAtItsOffsetWithinTheSlice)
{
    HostedUnit unit;
    ASSERT_EQ(unit.prepare(rate, slice), Status::ok);
    constexpr int offset = 300; // well inside the slice
    ASSERT_EQ(unit.midi(noteOn, a4, velocity, offset), Status::ok);

    const auto left = unit.renderLeft(static_cast<int>(slice), static_cast<int>(slice));
    // Frames 0 to 299 must be exactly zero. The note may sound from frame 300 on, which the next
    // line checks up to the end of the slice.
    EXPECT_EQ(peak(left.data(), left.data() + offset), 0.0f);
    EXPECT_GT(peak(left.data() + offset, left.data() + left.size()), 0.0f);
}

TEST(AudioUnitMidi, WithoutMidiTheUnitIsSilent)
{
    HostedUnit unit;
    ASSERT_EQ(unit.prepare(rate, slice), Status::ok);
    const auto left = unit.renderLeft(static_cast<int>(4 * slice), static_cast<int>(slice)); // a few slices
    EXPECT_EQ(peak(left.data(), left.data() + left.size()), 0.0f);
}

namespace
{
// The arguments of one render call, whether the unit is initialised first, and the status that
// must come back.
struct RefusedRender
{
    const char* name;
    bool initialise;
    std::uint32_t frames;
    std::uint32_t bus;
    std::uint32_t channels;
    Status expected;

    friend void PrintTo(const RefusedRender& value, std::ostream* os) { *os << value.name; }
};

class EachRefusedRender : public ::testing::TestWithParam<RefusedRender>
{
};

// Each case breaks a single condition and keeps the others valid, so the status can have only one
// cause. The oversized render asks for 513 frames, one more than agreed.
INSTANTIATE_TEST_SUITE_P(
    Refused, EachRefusedRender,
    ::testing::Values(RefusedRender { "BeforeInitialising", false, slice, 0, 2, Status::uninitialized },
                      RefusedRender { "LargerThanTheSlice", true, slice + 1, 0, 2, Status::tooManyFramesToProcess },
                      RefusedRender { "ABusWeDoNotHave", true, slice, 1, 2, Status::invalidElement },
                      RefusedRender { "MonoBuffers", true, slice, 0, 1, Status::formatNotSupported }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
} // namespace

TEST_P(EachRefusedRender, TheRenderIsRefusedAndTheBufferLeftAlone)
{
    HostedUnit unit;
    // Set even when the unit stays uninitialised, so that case is refused for its missing
    // initialisation and not for its size.
    ASSERT_EQ(unit.set(Property::maximumFramesPerSlice, slice), Status::ok);
    if (GetParam().initialise)
    {
        ASSERT_EQ(unit.prepare(rate, slice), Status::ok);
    }

    constexpr float untouched = 0.25f; // anything the unit would overwrite
    // Both vectors are full length even in the mono case, where only the channel count passed to
    // render changes.
    std::vector<float> left(GetParam().frames, untouched), right(GetParam().frames, untouched);
    EXPECT_EQ(unit.render(left, right, GetParam().bus, GetParam().channels), GetParam().expected);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float s) { return s == untouched; }));
}
