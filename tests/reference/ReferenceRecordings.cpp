/*
 * Decodes WAV files into double-precision channels and finds the recording nearest to a note. The
 * first call to recordings, directly or through recordingFor, reads each file in the bar table;
 * later calls share the result. readWav walks the chunks in file order and returns at the first
 * data chunk that follows a format chunk. A file it cannot read or decode throws out of that first
 * call.
 */
#include "reference/ReferenceRecordings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lumenharp::reference
{
namespace
{
// Reads a little-endian number from its top byte down: bytes 34 12 (hex) give 0x1234. Four bytes
// are the most that fit.
std::uint32_t le(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// One sample in the -1..+1 scale: an n-bit integer is divided by 2^(n-1).
double decodeSample(const unsigned char* p, int bits, bool isFloat)
{
    if (isFloat)
    {
        float f;
        const auto raw = le(p, 4);
        std::memcpy(&f, &raw, 4);
        return f;
    }
    const auto raw = le(p, bits / 8);
    // Moves the sample's sign bit to bit 31, so the shift back copies it down. The 24-bit bytes FF
    // FF FF become 0xFFFFFF00, then -1.
    const auto shift = 32 - bits;
    const auto value = static_cast<std::int32_t>(raw << shift) >> shift; // sign-extended
    return static_cast<double>(value) / static_cast<double>(1LL << (bits - 1));
}
} // namespace

Recording readWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV file: " + path);

    int channels = 0, bits = 0;
    bool isFloat = false;
    Recording recording;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const auto* chunk = bytes.data() + at;
        const auto size = le(chunk + 4, 4);
        const auto* body = chunk + 8;
        // A chunk that claims more bytes than the file holds ends the walk, and the function
        // throws below.
        if (at + 8 + size > bytes.size())
            break;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            auto format = le(body, 2);
            channels = static_cast<int>(le(body + 2, 2));
            recording.sampleRate = le(body + 4, 4);
            bits = static_cast<int>(le(body + 14, 2));
            if (format == 0xFFFE && size >= 26) // extensible: the sub-format's first two bytes
                format = le(body + 24, 2);
            isFloat = format == 3;
            if ((format != 1 && format != 3) || (isFloat && bits != 32) || (bits != 16 && bits != 24 && bits != 32))
                throw std::runtime_error("unsupported WAV format: " + path);
        }
        else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0)
        {
            // Stereo at 24 bits takes 6 bytes a frame. The division drops an incomplete last
            // frame, and channels past the second are skipped over.
            const auto frameBytes = static_cast<size_t>(channels * bits / 8);
            const auto frames = size / frameBytes;
            recording.left.resize(frames);
            recording.right.resize(frames);
            for (size_t f = 0; f < frames; ++f)
            {
                const auto* frame = body + f * frameBytes;
                recording.left[f] = decodeSample(frame, bits, isFloat);
                recording.right[f] = channels > 1 ? decodeSample(frame + bits / 8, bits, isFloat) : recording.left[f];
            }
            return recording;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    throw std::runtime_error("no audio in WAV file: " + path);
}

const std::vector<Recording>& recordings()
{
    // Built once and never changed, so references and pointers to its entries, such as those the
    // voices hold, stay valid. If a file throws, nothing is kept and the next call tries again.
    static const std::vector<Recording> all = [] {
        std::vector<Recording> decoded;
        for (const auto& bar : bars)
        {
            auto recording = readWav(std::string(LUMENHARP_RESOURCE_DIR) + "/" + bar.fileName);
            recording.name = bar.name;
            recording.rootNote = bar.rootNote;
            recording.rootFrequency = bar.rootFrequency;
            decoded.push_back(std::move(recording));
        }
        return decoded;
    }();
    return all;
}

const Recording& recordingFor(int note)
{
    const auto& all = recordings();
    const Recording* nearest = &all.front();
    // The strict comparison keeps the earlier entry on a tie: note 61 is one away from both 60 and
    // 62 and plays 60. Notes below 60 play the first bar, those above 81 the last.
    for (const auto& recording : all)
        if (std::abs(recording.rootNote - note) < std::abs(nearest->rootNote - note))
            nearest = &recording;
    return *nearest;
}
} // namespace lumenharp::reference
