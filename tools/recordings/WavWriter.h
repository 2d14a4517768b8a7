#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumenharp::recordings
{
// Writes interleaved 24-bit sample values as a plain PCM WAV file: a RIFF "WAVE" file with exactly
// a 16-byte "fmt " chunk and a "data" chunk, nothing else. Returns false if the file could not be
// written.
bool writeWav24(const std::string& path, const std::vector<std::int32_t>& interleaved, int numChannels,
                int sampleRate);
} // namespace lumenharp::recordings
