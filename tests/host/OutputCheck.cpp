/*
 * Folds rendered blocks into running counts and a peak, and judges only the totals. Partial
 * tallies merge by adding counts and keeping the larger peak, so the verdict is the same as if all
 * samples had gone into one tally.
 */
#include "tests/host/OutputCheck.h"

#include "tests/host/InstrumentFacts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace lumenharp::host
{
void OutputCheck::add(const juce::AudioBuffer<float>& block)
{
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samplesOfChannel = block.getReadPointer(channel);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = samplesOfChannel[i];
            // Tested first, so a NaN or infinity is counted and never reaches the peak.
            if (! std::isfinite(x))
                ++nonFinite;
            else if (x != 0.0f && std::abs(x) < FLT_MIN)
                ++denormal;
            else
                peak = std::max(peak, std::abs(x));
        }
    }
    samples += static_cast<std::int64_t>(block.getNumChannels()) * block.getNumSamples();
}

void OutputCheck::add(const OutputCheck& other)
{
    samples += other.samples;
    nonFinite += other.nonFinite;
    denormal += other.denormal;
    peak = std::max(peak, other.peak);
}

bool OutputCheck::isClean() const
{
    // An empty tally fails, so a test that rendered nothing cannot pass.
    return samples > 0 && nonFinite == 0 && denormal == 0 && peak <= facts::outputCeiling;
}

std::ostream& operator<<(std::ostream& stream, const OutputCheck& check)
{
    return stream << check.samples << " samples: " << check.nonFinite << " not finite, " << check.denormal
                  << " denormal, peak " << check.peak;
}
} // namespace lumenharp::host
