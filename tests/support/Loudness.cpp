#include "Loudness.h"

#include <cmath>

namespace lumenharp::testing
{
namespace
{
constexpr std::size_t blockFrames = 19200; // 400 ms at 48 kHz
constexpr std::size_t stepFrames = 4800;   // a quarter of a block: 75 % overlap
constexpr double absoluteGate = -70.0;     // LUFS
constexpr double relativeGate = -10.0;     // LU under the absolutely gated level
constexpr double offset = -0.691;          // the recommendation's constant

struct Biquad
{
    double b0, b1, b2, a1, a2;
};
// The shelving stage (the head's acoustic effect) and the high-pass stage (RLB weighting), as
// BS.1770 tabulates them for 48 kHz.
constexpr Biquad shelf { 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585 };
constexpr Biquad highPass { 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621 };

std::vector<double> kWeighted(const std::vector<float>& samples)
{
    std::vector<double> out(samples.begin(), samples.end());
    for (const Biquad& f : { shelf, highPass })
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& x : out)
        {
            const double y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            x = y;
        }
    }
    return out;
}

double loudnessOf(double meanSquareSum)
{
    return offset + 10.0 * std::log10(meanSquareSum);
}
} // namespace

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right)
{
    const std::vector<double> l = kWeighted(left);
    const std::vector<double> r = kWeighted(right);
    std::vector<double> blocks; // each block's summed mean squares of the two channels
    for (std::size_t start = 0; start + blockFrames <= l.size(); start += stepFrames)
    {
        double sum = 0.0;
        for (std::size_t n = start; n < start + blockFrames; ++n)
            sum += l[n] * l[n] + r[n] * r[n];
        blocks.push_back(sum / static_cast<double>(blockFrames));
    }
    auto gatedMean = [&](double gate) {
        double sum = 0.0, count = 0.0;
        for (const double block : blocks)
            if (loudnessOf(block) > gate)
            {
                sum += block;
                count += 1.0;
            }
        return count > 0.0 ? sum / count : 0.0;
    };
    const double absolutelyGated = gatedMean(absoluteGate);
    return loudnessOf(gatedMean(loudnessOf(absolutelyGated) + relativeGate));
}
} // namespace lumenharp::testing
