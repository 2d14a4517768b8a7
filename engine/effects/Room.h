#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace lumenharp::reverb
{
// The instrument's room: the framework's reverb, sample for sample (the same eight combs and
// four all-passes per side, the same tunings, gains and 10 ms parameter glides, the same
// results to the last bit), rebuilt so that its delay lines wrap with a compare instead of an
// integer division. With 24 division-bound lines per sample the framework's version costs more
// than all 24 voices together.
class Room
{
public:
    using Parameters = juce::Reverb::Parameters;

    Room();

    void setParameters(const Parameters& newParameters) noexcept;
    const Parameters& getParameters() const noexcept { return parameters; }

    // Sizes the lines for the rate (allocates; never call it while audio runs) and clears them.
    void setSampleRate(double sampleRate);
    void reset() noexcept;

    void processStereo(float* left, float* right, int numSamples) noexcept;

private:
    // A circular line of samples; the all-passes are plain lines, the combs add a damping state.
    struct Line
    {
        void setSize(int size);
        void clear() noexcept;

        // The slot due now; advance() then moves on to the next one.
        float& current() noexcept { return buffer[static_cast<size_t>(index)]; }
        void advance() noexcept
        {
            if (++index == size)
                index = 0;
        }

        std::vector<float> buffer;
        int size = 0; // the buffer's length, kept at hand for the wrap
        int index = 0;
    };

    struct Comb
    {
        Line line;
        float last = 0.0f;
    };
    using AllPass = Line;

    static constexpr int numCombs = 8;
    static constexpr int numAllPasses = 4;

    Parameters parameters;
    float inputGain = 0.0f;
    std::array<std::array<Comb, numCombs>, 2> combs;
    std::array<std::array<AllPass, numAllPasses>, 2> allPasses;
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
};
} // namespace lumenharp::reverb
