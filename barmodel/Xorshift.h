#pragma once

#include <cstdint>

namespace lumenharp::recordings
{
// Marsaglia's xorshift64* generator: the same numbers on every machine, from a seed we choose, so
// every run of the tool writes the same bytes.
class Xorshift
{
public:
    explicit Xorshift(std::uint64_t seed) : state(seed != 0 ? seed : defaultSeed) {}

    std::uint64_t next()
    {
        // The shift triple and multiplier of xorshift64* (Vigna, 2016), full period 2^64 - 1.
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    }

    // Uniform in [-1, 1).
    double nextBipolar()
    {
        // The top 53 bits fill a double's mantissa exactly; 2^-53 scales them into [0, 1).
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return 2.0 * unit - 1.0;
    }

    // Uniform in [low, high).
    double nextBetween(double low, double high)
    {
        return low + (high - low) * 0.5 * (nextBipolar() + 1.0);
    }

private:
    // Xorshift never leaves the all-zero state, so a zero seed is replaced by this one
    // ("Lumenhar" in ASCII; any non-zero value works).
    static constexpr std::uint64_t defaultSeed = 0x4C756D656E686172ULL;
    std::uint64_t state;
};
} // namespace lumenharp::recordings
