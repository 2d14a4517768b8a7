#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <ostream>

namespace lumenharp::host
{
// Tallies output that a listener would hear as broken, or that slows a host down: samples that
// are not finite, denormal samples (neither zero nor at least the smallest normal float), and
// the loudest sample, which the instrument's output stage keeps at or below its ceiling.
struct OutputCheck
{
    std::int64_t samples = 0;
    std::int64_t nonFinite = 0;
    std::int64_t denormal = 0;
    float peak = 0.0f;

    void add(const juce::AudioBuffer<float>& block);
    void add(const OutputCheck& other);

    // Every sample finite, none denormal, none above the instrument's ceiling.
    bool isClean() const;
};

std::ostream& operator<<(std::ostream& stream, const OutputCheck& check);
} // namespace lumenharp::host
