#pragma once

#include <cstdint>

// Smooth lattice noise and its sums, from a seed alone: the same seed gives the same pictures
// on every machine (integer hashing, no library random numbers).
namespace lumenharp::pictures
{
class Noise
{
public:
    explicit Noise(std::uint32_t noiseSeed) : seed(noiseSeed) {}

    // Gradient noise in about -1 to 1, smooth at every scale, one feature per unit.
    float at(float x, float y) const;
    // Fractal sum of `octaves` layers, each twice as fine and `gain` as strong; about -1 to 1.
    float fractal(float x, float y, int octaves, float gain = 0.5f) const;
    // Fractal noise read through two more fractal fields that push it about: swirling, never
    // tiling, never straight.
    float warped(float x, float y, int octaves, float warpStrength) const;

    // A hash of a lattice point, uniform in 0 to 1.
    float uniform(std::int32_t x, std::int32_t y) const;

private:
    std::uint32_t hash(std::int32_t x, std::int32_t y) const;
    std::uint32_t seed;
};

// A small, fast generator for scattering things (stars, pores, dither), seeded once.
class Scatter
{
public:
    // The golden-ratio multiplier spreads neighbouring seeds far apart; never a zero state.
    explicit Scatter(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in 0 to just below 1.
    float next();

private:
    std::uint64_t state;
};
} // namespace lumenharp::pictures
