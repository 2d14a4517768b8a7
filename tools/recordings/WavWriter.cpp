#include "WavWriter.h"

#include <fstream>

namespace lumenharp::recordings
{
namespace
{
constexpr int bytesPerSample = 3;    // 24 bits
constexpr std::uint32_t fmtChunkBytes = 16; // the plain PCM format block, no extension
constexpr std::uint16_t pcmFormat = 1;      // integer PCM
// "WAVE", then the "fmt " chunk's 8-byte header and 16 bytes, then the "data" chunk's header.
constexpr std::uint32_t bytesBeforeSamples = 4 + 8 + fmtChunkBytes + 8;

// Little-endian, whatever the machine, one byte at a time.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

bool writeWav24(const std::string& path, const std::vector<std::int32_t>& interleaved, int numChannels,
                int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * bytesPerSample);
    const auto blockAlign = static_cast<std::uint32_t>(numChannels * bytesPerSample);

    std::string out;
    out.reserve(8 + bytesBeforeSamples + dataBytes);
    out += "RIFF";
    put(out, bytesBeforeSamples + dataBytes, 4);
    out += "WAVE";
    out += "fmt ";
    put(out, fmtChunkBytes, 4);
    put(out, pcmFormat, 2);
    put(out, static_cast<std::uint32_t>(numChannels), 2);
    put(out, static_cast<std::uint32_t>(sampleRate), 4);
    put(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    put(out, blockAlign, 2);
    put(out, 8 * bytesPerSample, 2);
    out += "data";
    put(out, dataBytes, 4);
    // Two's complement: the low three bytes of the 32-bit value are the 24-bit sample.
    for (const std::int32_t sample : interleaved)
        put(out, static_cast<std::uint32_t>(sample), bytesPerSample);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
} // namespace lumenharp::recordings
