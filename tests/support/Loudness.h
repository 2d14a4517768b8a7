#pragma once

#include <vector>

namespace lumenharp::testing
{
// The integrated loudness of a stereo programme in LUFS, as ITU-R BS.1770-4 defines it: both
// channels K-weighted, mean squares over 400 ms blocks overlapping by 75 %, gated at -70 LUFS and
// then 10 LU under the level of the blocks that passed. The K-weighting's two filters are the
// recommendation's own coefficients for 48 kHz, so the samples must be at 48 kHz.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right);
} // namespace lumenharp::testing
