#include "ModalBar.h"

#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// ln(1000): a mode that falls by 60 dB in T seconds decays at ln(1000) / T per second.
constexpr double ln1000 = 6.90775527898213705205;

std::complex<double> poleOf(const ModeSpec& spec)
{
    return { -ln1000 / spec.ringSeconds, 2.0 * pi * spec.hz };
}
} // namespace

ModalBar::ModalBar(const std::vector<ModeSpec>& specs, const MalletPulse& malletPulse) : mallet(malletPulse)
{
    // The first mode is the fundamental: every level is relative to how far the mallet drives it.
    const double fundamentalDrive = specs.empty() ? 1.0 : std::abs(mallet.drive(poleOf(specs.front()), mallet.settledSeconds()));
    for (const ModeSpec& spec : specs)
    {
        Mode mode { spec, poleOf(spec), {}, spec.level / fundamentalDrive };
        mode.afterContact = mallet.drive(mode.pole, mallet.settledSeconds());
        modes.push_back(mode);
    }
}

std::array<double, numMicrophones> ModalBar::pressure(double t) const
{
    std::array<double, numMicrophones> sum {};
    if (t <= 0.0)
        return sum;
    for (const Mode& mode : modes)
    {
        // While the mallet is on the bar the drive is still building up; afterwards the mode
        // rings freely.
        const std::complex<double> drive = t < mallet.settledSeconds() ? mallet.drive(mode.pole, t) : mode.afterContact;
        const double envelope = mode.scale * (mode.spec.swell ? tubeEnvelope(*mode.spec.swell, t) : std::exp(mode.pole.real() * t));
        const double phase = mode.pole.imag() * t;
        std::complex<double> ringing = envelope * drive * std::complex<double>(std::cos(phase), std::sin(phase));
        // A microphone hears the bar's surface accelerate, not bend: while the mallet pushes, a
        // mode's displacement follows the force (z' = pole z + force), and its acceleration,
        // z'' / pole^2 = z + force / pole + force' / pole^2 once scaled to the ring, leaves out the
        // slow push that the displacement would sound as a thump of no pitch.
        if (t < mallet.settledSeconds())
            ringing += mode.scale * (mallet.force(t) / mode.pole + mallet.forceRate(t) / (mode.pole * mode.pole));
        // Each microphone hears the imaginary part, turned by its own phase for the mode; it
        // starts from zero at the strike.
        for (std::size_t c = 0; c < sum.size(); ++c)
            sum[c] += (mode.spec.micGains[c] * ringing).imag();
    }
    return sum;
}
} // namespace lumenharp::recordings
