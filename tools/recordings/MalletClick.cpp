#include "MalletClick.h"

#include "Xorshift.h"

#include <algorithm>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The click swells and dies within about a millisecond: its envelope (t / T) e^(1 - t / T) peaks
// after T = 0.1 ms and has fallen by 140 dB by 4 ms.
constexpr double clickRiseSeconds = 0.0001;
// Long enough for the envelope and the band-pass filter's ringing to have died out completely.
constexpr double clickSeconds = 0.005;

// The band the click is heard in: centred on 5 kHz, a little over two octaves wide (Q 0.7).
constexpr double bandCentreHz = 5000.0;
constexpr double bandQ = 0.7;
} // namespace

std::vector<double> makeMalletClick(std::uint64_t seed, double sampleRate)
{
    Xorshift noise(seed);
    const int frames = static_cast<int>(std::lround(clickSeconds * sampleRate));

    // A constant-peak band-pass biquad (the audio-EQ cookbook's), run from rest.
    const double w0 = 2.0 * pi * bandCentreHz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * bandQ);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0;
    const double b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w0) / a0;
    const double a2 = (1.0 - alpha) / a0;

    std::vector<double> click(static_cast<std::size_t>(frames), 0.0);
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double peak = 0.0;
    for (int n = 0; n < frames; ++n)
    {
        const double t = n / sampleRate;
        const double envelope = (t / clickRiseSeconds) * std::exp(1.0 - t / clickRiseSeconds);
        const double x = envelope * noise.nextBipolar();
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        click[static_cast<std::size_t>(n)] = y;
        peak = std::max(peak, std::abs(y));
    }
    for (double& sample : click)
        sample /= peak;
    return click;
}
} // namespace lumenharp::recordings
