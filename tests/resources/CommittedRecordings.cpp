/*
 * Reads the recordings at fixed byte offsets and gives their two channels as integers or floats.
 * No chunk is parsed: the files must have a 44-byte header followed by interleaved 24-bit stereo
 * frames up to the end. readFloatChannels scales what readChannels decodes from the raw bytes.
 */
#include "CommittedRecordings.h"

#include <fstream>
#include <iterator>

namespace lumenharp::testing
{
namespace
{
constexpr int bytesPerSample = 3; // 24 bits
constexpr int bytesPerFrame = 6;  // two channels of three bytes
} // namespace

std::filesystem::path committedFile(const RecordedBar& bar)
{
    return std::filesystem::path(LUMENHARP_RESOURCE_DIR) / bar.fileName;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

Channels readChannels(const RecordedBar& bar)
{
    const std::vector<unsigned char> bytes = readBytes(committedFile(bar));
    Channels channels;
    // The size check keeps the unsigned subtraction from wrapping on a short or empty file, which
    // gives no frames. An incomplete last frame is dropped.
    const std::size_t frames = bytes.size() < recordingHeaderBytes ? 0 : (bytes.size() - recordingHeaderBytes) / bytesPerFrame;
    channels.left.reserve(frames);
    channels.right.reserve(frames);
    for (std::size_t n = 0; n < frames; ++n)
        for (int c = 0; c < 2; ++c)
        {
            const std::size_t at = recordingHeaderBytes + n * bytesPerFrame + bytesPerSample * static_cast<std::size_t>(c);
            // Bytes come lowest first. For FF FF FF, the step below makes 0x7FFFFF - 0x800000 =
            // -1.
            const std::uint32_t raw = bytes[at] | (bytes[at + 1] << 8) | (static_cast<std::uint32_t>(bytes[at + 2]) << 16);
            // Sign-extend from 24 bits.
            const auto value = static_cast<std::int32_t>(raw ^ 0x800000u) - 0x800000;
            (c == 0 ? channels.left : channels.right).push_back(value);
        }
    return channels;
}

FloatChannels readFloatChannels(const RecordedBar& bar)
{
    const Channels channels = readChannels(bar);
    FloatChannels out;
    // A 24-bit value divided by a power of two fits a float exactly, so nothing is rounded.
    for (const std::int32_t value : channels.left)
        out.left.push_back(static_cast<float>(value / recordingFullScale));
    for (const std::int32_t value : channels.right)
        out.right.push_back(static_cast<float>(value / recordingFullScale));
    return out;
}

std::vector<float> slice(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    // An end past the samples is cut back, and a start at or past the end gives an empty result.
    to = std::min(to, samples.size());
    return from < to ? std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.begin() + static_cast<std::ptrdiff_t>(to))
                     : std::vector<float>();
}
} // namespace lumenharp::testing
