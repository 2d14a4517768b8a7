#include "tools/pictures/Noise.h"

#include <cmath>

namespace lumenharp::pictures
{
namespace
{
// Quintic fade: continuous slope and curvature at the lattice lines, so no grid shows.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

std::uint32_t Noise::hash(std::int32_t x, std::int32_t y) const
{
    // A 32-bit integer mix (multiply, xor-shift) of the point and the seed.
    auto h = seed ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<std::uint32_t>(y) * 0xD8163841u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Noise::uniform(std::int32_t x, std::int32_t y) const
{
    return static_cast<float>(hash(x, y) >> 8) / 16777216.0f;
}

float Noise::at(float x, float y) const
{
    const auto x0 = static_cast<std::int32_t>(std::floor(x));
    const auto y0 = static_cast<std::int32_t>(std::floor(y));
    const auto fx = x - static_cast<float>(x0);
    const auto fy = y - static_cast<float>(y0);

    // One of eight unit gradients per lattice point, dotted with the offset to it.
    const auto corner = [this](std::int32_t cx, std::int32_t cy, float dx, float dy) {
        static const float gx[8] = { 1.0f, -1.0f, 0.0f, 0.0f, 0.7071f, -0.7071f, 0.7071f, -0.7071f };
        static const float gy[8] = { 0.0f, 0.0f, 1.0f, -1.0f, 0.7071f, 0.7071f, -0.7071f, -0.7071f };
        const auto k = hash(cx, cy) & 7u;
        return gx[k] * dx + gy[k] * dy;
    };
    const auto u = fade(fx);
    const auto v = fade(fy);
    const auto a = mix(corner(x0, y0, fx, fy), corner(x0 + 1, y0, fx - 1.0f, fy), u);
    const auto b = mix(corner(x0, y0 + 1, fx, fy - 1.0f), corner(x0 + 1, y0 + 1, fx - 1.0f, fy - 1.0f), u);
    // Gradient noise of this kind stays within about +-0.7; scaled to about +-1.
    return 1.4f * mix(a, b, v);
}

float Noise::fractal(float x, float y, int octaves, float gain) const
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // Each octave is turned a little and shifted, so that the lattices never line up.
        const auto shift = 17.31f * static_cast<float>(i);
        sum += amplitude * at(x + shift, y - shift * 0.6f);
        total += amplitude;
        const auto nx = 1.6f * x - 1.2f * y;
        const auto ny = 1.2f * x + 1.6f * y;
        x = nx;
        y = ny;
        amplitude *= gain;
    }
    return sum / total;
}

float Noise::warped(float x, float y, int octaves, float warpStrength) const
{
    // Two fields offset far apart push the sample point; the result is read there.
    const auto qx = fractal(x + 5.2f, y + 1.3f, octaves);
    const auto qy = fractal(x - 8.3f, y + 2.8f, octaves);
    const auto rx = fractal(x + warpStrength * qx + 1.7f, y + warpStrength * qy + 9.2f, octaves);
    const auto ry = fractal(x + warpStrength * qx - 8.3f, y + warpStrength * qy + 2.8f, octaves);
    return fractal(x + warpStrength * rx, y + warpStrength * ry, octaves);
}

float Scatter::next()
{
    // xorshift64*: plenty for scattering and the same on every machine.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<float>((state * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}
} // namespace lumenharp::pictures
