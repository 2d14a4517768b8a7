/*
 * Locates a bar's take on disk and decodes its 24-bit stereo samples to floats, skipping a
 * fixed-size header without parsing it.
 */
#include "CommittedTakes.h"

namespace lumenharp::testing
{
namespace
{
constexpr int bytesPerSample = 3; // 24 bits
constexpr int bytesPerFrame = 6;  // two channels of three bytes
} // namespace

std::filesystem::path committedTakeFile(const RecordedBar& bar, int take)
{
    // Zero and negative takes also resolve to the main recording.
    if (take <= 1)
        return committedFile(bar);
    return std::filesystem::path(LUMENHARP_RESOURCE_DIR) / "takes" / takeFileName(bar, take);
}

FloatChannels readTakeChannels(const RecordedBar& bar, int take)
{
    const std::vector<unsigned char> bytes = readBytes(committedTakeFile(bar, take));
    FloatChannels channels;
    // A file shorter than the header gives no frames rather than an unsigned wrap; a trailing
    // partial frame is dropped, so 57 bytes give 2.
    const std::size_t frames = bytes.size() < recordingHeaderBytes ? 0 : (bytes.size() - recordingHeaderBytes) / bytesPerFrame;
    for (std::size_t n = 0; n < frames; ++n)
        for (int c = 0; c < 2; ++c)
        {
            const std::size_t at = recordingHeaderBytes + n * bytesPerFrame + bytesPerSample * static_cast<std::size_t>(c);
            // Low byte first: FF FF FF becomes 0xFFFFFF, which the sign extension turns into -1.
            const std::uint32_t raw = bytes[at] | (bytes[at + 1] << 8) | (static_cast<std::uint32_t>(bytes[at + 2]) << 16);
            // Sign-extend from 24 bits.
            const auto value = static_cast<std::int32_t>(raw ^ 0x800000u) - 0x800000;
            (c == 0 ? channels.left : channels.right).push_back(static_cast<float>(value / recordingFullScale));
        }
    return channels;
}
} // namespace lumenharp::testing
