#pragma once

#include "barmodel/RecordedBars.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

// The 13 recordings as committed in resources/, read straight from their bytes.
namespace lumenharp::testing
{
inline constexpr int recordingRate = 44100;
inline constexpr int recordingHeaderBytes = 44; // RIFF header, 16-byte "fmt " chunk, "data" chunk header
inline constexpr double recordingFullScale = 8388608.0; // 2^23, the size of a 24-bit sample

std::filesystem::path committedFile(const RecordedBar& bar);
std::vector<unsigned char> readBytes(const std::filesystem::path& path);

// The two channels as 24-bit sample values, from the bytes after the 44-byte header.
struct Channels
{
    std::vector<std::int32_t> left, right;
};
Channels readChannels(const RecordedBar& bar);

// The same, as floats in the -1 to +1 scale.
struct FloatChannels
{
    std::vector<float> left, right;
};
FloatChannels readFloatChannels(const RecordedBar& bar);

std::vector<float> slice(const std::vector<float>& samples, std::size_t from, std::size_t to);
} // namespace lumenharp::testing

namespace lumenharp
{
// A failing case names its file rather than printing the table row's bytes.
inline void PrintTo(const RecordedBar& bar, std::ostream* out)
{
    *out << bar.fileName;
}
} // namespace lumenharp
