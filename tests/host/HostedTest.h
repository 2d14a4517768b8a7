#pragma once

#include "tests/host/HostedFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace lumenharp::host
{
// The rates a user's audio interface runs at, and the block sizes hosts use: tiny (a host
// splitting at automation points), odd, powers of two around the usual and the largest common.
inline constexpr double sampleRates[] { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
inline constexpr int blockSizes[] { 1, 2, 7, 32, 64, 511, 512, 1024, 4096 };
inline constexpr int largestBlockSize = 4096;

// The rate and block size of a typical session, for tests about something else.
inline constexpr double sessionRate = 48000.0;
inline constexpr int sessionBlockSize = 512;

// Every test runs once per format; the format's name ends the test's name.
class HostedTest : public ::testing::TestWithParam<Format>
{
protected:
    Format format() const { return GetParam(); }
    const FormatTraits& traits() const { return traitsOf(GetParam()); }

    // A new instance, loaded and prepared as a host does; nullptr (with the failure recorded)
    // when it cannot be loaded.
    Instance loadPrepared(double sampleRate = sessionRate, int blockSize = sessionBlockSize) const;

    // A new instance as it is before the host first prepares it: when a host settles its buses.
    Instance loadUnprepared(double sampleRate = sessionRate, int blockSize = sessionBlockSize) const;
};

std::string formatSuffix(const ::testing::TestParamInfo<Format>& info);

// How the tests' messages name a format.
void PrintTo(Format format, std::ostream* stream);
} // namespace lumenharp::host

#define LUMENHARP_FOR_EACH_FORMAT(fixture)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Host, fixture,                                                                        \
                             ::testing::Values(::lumenharp::host::Format::vst3, ::lumenharp::host::Format::lv2),  \
                             ::lumenharp::host::formatSuffix)
