#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

namespace lumenharp::reverb
{
// The instrument's room: the framework's reverb, sample for sample (the same eight combs and
// four all-passes per side, the same tunings, gains and 10 ms parameter glides, the same
// results to the last bit), rebuilt for speed: its delay lines wrap with a compare instead of an
// integer division, and its sixteen combs run side by side, four to a vector register, over short
// stretches of samples. The framework's version costs more than all 24 voices together.
class Room
{
public:
    using Parameters = juce::Reverb::Parameters;

    Room();

    void setParameters(const Parameters& newParameters) noexcept;
    // Puts every parameter glide at its target at once: a fresh room, or one woken from silence,
    // starts at its setting instead of gliding there from the last one.
    void skipGlides() noexcept;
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

    static constexpr std::size_t numCombs = 8;
    static constexpr std::size_t numAllPasses = 4;
    // Samples are run through the lines in stretches of this many: enough to keep the processor
    // busy, few enough for the glides' values of a stretch to stay in the first-level cache.
    static constexpr int stretchLength = 32;

    // Both sides' sixteen combs over a stretch: out[side] gets the sum of the side's combs.
    void runCombs(const float* input, const float* damp, const float* feedbackLevel,
                  float (&out)[2][stretchLength], int numSamples) noexcept;
    static void runAllPass(AllPass& allPass, float* samples, int numSamples) noexcept;

    Parameters parameters;
    float inputGain = 0.0f;
    std::array<std::array<Comb, numCombs>, 2> combs;
    std::array<std::array<AllPass, numAllPasses>, 2> allPasses;
    juce::SmoothedValue<float> damping, feedback, dryGain, wetGain1, wetGain2;
};
} // namespace lumenharp::reverb
