#pragma once

#include <cstdint>

// Reading a stereo recording at a pitch: linear interpolation between neighbouring frames at a
// read position that steps by a fixed amount per output sample.
namespace lumenharp::framereader
{
// The read position in fixed point: whole frames in the upper 32 bits, the fraction in the lower
// 32. Stepping it is one integer add, so the loop never waits on a floating-point sum; a ratio
// held to 2^-32 of a frame per sample is off pitch by less than a millionth of a cent.
inline constexpr double phaseUnit = 4294967296.0; // 2^32: one frame
inline constexpr int phaseFrameShift = 32;

// Reads `count` samples from the frames `left` and `right` at `phase`, `phase` + `step` and so on,
// each interpolated between its frame and the next and multiplied by `scale`. Every frame read and
// the one after it must exist. Returns the position after the last sample read.
std::uint64_t read(const float* left, const float* right, std::uint64_t phase, std::uint64_t step, float scale,
                   float* outLeft, float* outRight, int count) noexcept;

// The same one sample at a time: what `read` must equal bit for bit, four samples at a time or not.
std::uint64_t readPlain(const float* left, const float* right, std::uint64_t phase, std::uint64_t step, float scale,
                        float* outLeft, float* outRight, int count) noexcept;
} // namespace lumenharp::framereader
