#include "IntegerSamples.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace lumenharp::render::integersamples
{
void convert(const float* samples, int* integers, int numSamples) noexcept
{
    constexpr double fullScale = std::numeric_limits<int>::max();
    constexpr double roundingOffset = 6755399441055744.0; // 1.5 * 2^52: the sum's low 32 bits are the rounded value
    for (int k = 0; k < numSamples; ++k)
    {
        const double sample = samples[k];
        const auto shifted = fullScale * sample + roundingOffset;
        std::uint64_t bits;
        std::memcpy(&bits, &shifted, sizeof bits);
        const auto rounded = static_cast<int>(static_cast<std::uint32_t>(bits));
        integers[k] = sample <= -1.0 ? std::numeric_limits<int>::min()
                                     : (sample >= 1.0 ? std::numeric_limits<int>::max() : rounded);
    }
}
} // namespace lumenharp::render::integersamples
