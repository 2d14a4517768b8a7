#include "engine/effects/Room.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
 #include <xmmintrin.h>
#endif

namespace lumenharp::reverb
{
namespace rc = effectsconstants::room;

namespace
{
bool isFrozen(float freezeMode) noexcept { return freezeMode >= rc::frozenThreshold; }

// The next values of a glide, one per sample; a glide that has arrived gives its target throughout
// without being stepped sample by sample.
void nextValues(juce::SmoothedValue<float>& value, float* destination, int numSamples) noexcept
{
    if (! value.isSmoothing())
    {
        std::fill(destination, destination + numSamples, value.getTargetValue());
        return;
    }
    for (int i = 0; i < numSamples; ++i)
        destination[i] = value.getNextValue();
}
} // namespace

void Room::Line::setSize(int requested)
{
    const auto length = std::max(1, requested); // absurdly low rates would otherwise leave a line with no room at all
    if (length != size)
    {
        // The old position could lie past the end of a shorter buffer, so it goes back to the
        // start. With an unchanged length it stays where it is, which is inaudible because the
        // slots are all cleared below.
        index = 0;
        buffer.assign(static_cast<size_t>(length), 0.0f);
        size = length;
    }
    clear();
}

void Room::Line::clear() noexcept { std::fill(buffer.begin(), buffer.end(), 0.0f); }

Room::Room()
{
    // The targets come first: setting the rate then resets the glides, which puts them at these
    // targets, so a new room starts at the default parameters.
    setParameters(Parameters());
    setSampleRate(rc::tuningRate);
}

void Room::setParameters(const Parameters& newParameters) noexcept
{
    const auto wet = newParameters.wetLevel * rc::wetScale;
    dryGain.setTargetValue(newParameters.dryLevel * rc::dryScale);
    // Width shares the wet level between a side's own output and the opposite one, and the two
    // gains add up to wet. Width 1 gives wet and 0, keeping the sides apart; width 0.5 gives 0.75
    // and 0.25 of wet; width 0 gives half each, which makes the wet signal mono.
    wetGain1.setTargetValue(0.5f * wet * (1.0f + newParameters.width));
    wetGain2.setTargetValue(0.5f * wet * (1.0f - newParameters.width));
    // Unlike the other gains this one switches at once. At zero nothing new enters the lines.
    inputGain = isFrozen(newParameters.freezeMode) ? 0.0f : rc::fixedInputGain;
    parameters = newParameters;

    if (isFrozen(parameters.freezeMode))
    {
        // With no damping and a feedback of 1 the combs write back what they read, so a frozen
        // tail neither darkens nor fades once the glides arrive.
        damping.setTargetValue(0.0f);
        feedback.setTargetValue(1.0f);
    }
    else
    {
        damping.setTargetValue(parameters.damping * rc::dampingScale);
        feedback.setTargetValue(parameters.roomSize * rc::roomScale + rc::roomOffset);
    }
}

void Room::skipGlides() noexcept
{
    for (auto* value : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        value->setCurrentAndTargetValue(value->getTargetValue());
}

void Room::setSampleRate(double sampleRate)
{
    static_assert(std::size(rc::combTunings) == numCombs && std::size(rc::allPassTunings) == numAllPasses,
                  "one tuning for every line");
    const auto rate = static_cast<int>(sampleRate);
    for (std::size_t i = 0; i < numCombs; ++i)
    {
        // Scaling by the rate keeps a line's delay time about the same at any rate, rounded down
        // to whole samples. The right side's tunings are shifted before scaling, so that one
        // shared feed comes out differently on the two sides.
        combs[0][i].line.setSize((rate * rc::combTunings[i]) / rc::tuningRate);
        combs[1][i].line.setSize((rate * (rc::combTunings[i] + rc::rightSideSpread)) / rc::tuningRate);
    }
    for (std::size_t i = 0; i < numAllPasses; ++i)
    {
        allPasses[0][i].setSize((rate * rc::allPassTunings[i]) / rc::tuningRate);
        allPasses[1][i].setSize((rate * (rc::allPassTunings[i] + rc::rightSideSpread)) / rc::tuningRate);
    }

    // The lines are already cleared by setSize(); this also clears the combs' damping states.
    reset();

    // Resetting a glide also puts it at its target, so a change of rate ends any glide under way.
    for (auto* value : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        value->reset(sampleRate, rc::glideSeconds);
}

// Silences the tail but leaves the lines' positions, the parameters and the glides as they are.
void Room::reset() noexcept
{
    for (auto& side : combs)
        for (auto& comb : side)
        {
            comb.line.clear();
            comb.last = 0.0f;
        }
    for (auto& side : allPasses)
        for (auto& allPass : side)
            allPass.clear();
}

namespace
{
// One comb's step for one sample: the damping low-pass on what the line gives back, then the
// input and the filtered feedback into the line. In the framework's order, to the last bit.
inline float combStep(float& slot, float& last, float x, float damping, float keep, float feedbackNow) noexcept
{
    const auto output = slot;
    last = (output * keep) + (last * damping);
    JUCE_UNDENORMALISE(last);
    auto next = x + (last * feedbackNow);
    JUCE_UNDENORMALISE(next);
    slot = next;
    return output;
}

#if defined(__SSE2__)
// The same steps on four combs at once (one to a lane), with each operation the scalar one.
struct FourCombs
{
    static __m128 undenormalise(__m128 value) noexcept
    {
        const auto nudge = _mm_set1_ps(0.1f); // the framework's JUCE_UNDENORMALISE, lane by lane
        return _mm_sub_ps(_mm_add_ps(value, nudge), nudge);
    }

    template <int lane>
    static __m128 broadcast(__m128 values) noexcept
    {
        return _mm_shuffle_ps(values, values, _MM_SHUFFLE(lane, lane, lane, lane));
    }

    // The combs' outputs at one sample in, what they feed their lines out.
    template <int t>
    void step(__m128& samplesAtT, __m128 x, __m128 damping, __m128 keep, __m128 feedbackNow) noexcept
    {
        const auto output = samplesAtT;
        last = undenormalise(_mm_add_ps(_mm_mul_ps(output, broadcast<t>(keep)),
                                        _mm_mul_ps(last, broadcast<t>(damping))));
        samplesAtT = undenormalise(_mm_add_ps(broadcast<t>(x), _mm_mul_ps(last, broadcast<t>(feedbackNow))));
    }

    __m128 last;
};
#endif
} // namespace

// The sixteen combs over a stretch of samples. Their damping states live in registers for the
// stretch and their recursions run side by side; every operation of every comb, and each side's
// sum in comb order, is the same as running the combs one by one, sample by sample, so the
// results are too.
void Room::runCombs(const float* input, const float* damp, const float* feedbackLevel,
                    float (&out)[2][stretchLength], int numSamples) noexcept
{
    constexpr auto count = 2 * numCombs;
    Comb* all[count];
    for (std::size_t c = 0; c < count; ++c)
        all[c] = &combs[c / numCombs][c % numCombs];

    for (int done = 0; done < numSamples;)
    {
        // Up to the next point where one of the lines wraps, every line is read and written in
        // a straight run, so the loops below need no wrap test.
        auto run = numSamples - done;
        float* slots[count];
        for (std::size_t c = 0; c < count; ++c)
        {
            run = std::min(run, all[c]->line.size - all[c]->line.index);
            slots[c] = all[c]->line.buffer.data() + all[c]->line.index;
        }

        int k = 0;
#if defined(__SSE2__)
        // Four samples at a time: each comb's four line samples are loaded side by side, summed
        // per side in comb order while still in time order, then turned into four registers
        // of one sample each (a comb to a lane) for the recursion, and turned back to be stored.
        constexpr std::size_t groups = count / 4;
        FourCombs group[groups];
        for (std::size_t g = 0; g < groups; ++g)
            group[g].last = _mm_setr_ps(all[4 * g]->last, all[4 * g + 1]->last, all[4 * g + 2]->last,
                                        all[4 * g + 3]->last);

        for (; k + 4 <= run; k += 4)
        {
            const auto i = done + k;
            const auto dampingNow = _mm_loadu_ps(damp + i);
            const auto keep = _mm_sub_ps(_mm_set1_ps(1.0f), dampingNow);
            const auto x = _mm_loadu_ps(input + i);
            const auto feedbackNow = _mm_loadu_ps(feedbackLevel + i);

            __m128 sums[2] = { _mm_setzero_ps(), _mm_setzero_ps() };
            for (std::size_t g = 0; g < groups; ++g)
            {
                __m128 rows[4];
                for (std::size_t j = 0; j < 4; ++j)
                {
                    rows[j] = _mm_loadu_ps(slots[4 * g + j] + k);
                    sums[g / 2] = _mm_add_ps(sums[g / 2], rows[j]);
                }
                _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
                group[g].step<0>(rows[0], x, dampingNow, keep, feedbackNow);
                group[g].step<1>(rows[1], x, dampingNow, keep, feedbackNow);
                group[g].step<2>(rows[2], x, dampingNow, keep, feedbackNow);
                group[g].step<3>(rows[3], x, dampingNow, keep, feedbackNow);
                _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
                for (std::size_t j = 0; j < 4; ++j)
                    _mm_storeu_ps(slots[4 * g + j] + k, rows[j]);
            }
            _mm_storeu_ps(out[0] + i, sums[0]);
            _mm_storeu_ps(out[1] + i, sums[1]);
        }

        for (std::size_t g = 0; g < groups; ++g)
        {
            alignas(16) float lasts[4];
            _mm_store_ps(lasts, group[g].last);
            for (std::size_t j = 0; j < 4; ++j)
                all[4 * g + j]->last = lasts[j];
        }
#endif
        // The samples left before the wrap, and every sample where there are no vector registers.
        for (; k < run; ++k)
        {
            const auto i = done + k;
            const auto dampingNow = damp[i];
            const auto keep = 1.0f - dampingNow;
            for (std::size_t side = 0; side < 2; ++side)
            {
                auto sum = 0.0f;
                for (std::size_t j = 0; j < numCombs; ++j)
                {
                    const auto c = side * numCombs + j;
                    sum += combStep(slots[c][k], all[c]->last, input[i], dampingNow, keep, feedbackLevel[i]);
                }
                out[side][i] = sum;
            }
        }

        for (auto* comb : all)
        {
            auto& line = comb->line;
            line.index += run;
            if (line.index == line.size)
                line.index = 0;
        }
        done += run;
    }
}

void Room::runAllPass(AllPass& allPass, float* samples, int numSamples) noexcept
{
    for (int done = 0; done < numSamples;)
    {
        // A straight run up to the line's wrap point, as for the combs.
        const auto run = std::min(numSamples - done, allPass.size - allPass.index);
        auto* slots = allPass.buffer.data() + allPass.index;
        auto* values = samples + done;
        int k = 0;
#if defined(__SSE2__)
        // Within a straight run every slot is read once and then written, so four samples can go
        // through at once with each operation the scalar one.
        const auto feedbackGain = _mm_set1_ps(rc::allPassFeedback);
        const auto nudge = _mm_set1_ps(0.1f); // the framework's JUCE_UNDENORMALISE
        for (; k + 4 <= run; k += 4)
        {
            const auto buffered = _mm_loadu_ps(slots + k);
            const auto value = _mm_loadu_ps(values + k);
            const auto next = _mm_sub_ps(_mm_add_ps(_mm_add_ps(value, _mm_mul_ps(buffered, feedbackGain)), nudge), nudge);
            _mm_storeu_ps(slots + k, next);
            _mm_storeu_ps(values + k, _mm_sub_ps(buffered, value));
        }
#endif
        for (; k < run; ++k)
        {
            const auto buffered = slots[k];
            auto next = values[k] + (buffered * rc::allPassFeedback);
            JUCE_UNDENORMALISE(next);
            slots[k] = next;
            values[k] = buffered - values[k];
        }

        allPass.index += run;
        if (allPass.index == allPass.size)
            allPass.index = 0;
        done += run;
    }
}

void Room::processStereo(float* left, float* right, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += stretchLength)
    {
        const auto n = std::min(stretchLength, numSamples - start);
        auto* blockLeft = left + start;
        auto* blockRight = right + start;

        float input[stretchLength], damp[stretchLength], feedbackLevel[stretchLength];
        for (int i = 0; i < n; ++i)
            input[i] = (blockLeft[i] + blockRight[i]) * inputGain;
        nextValues(damping, damp, n);
        nextValues(feedback, feedbackLevel, n);

        float out[2][stretchLength];
        runCombs(input, damp, feedbackLevel, out, n);
        for (size_t side = 0; side < 2; ++side)
            for (auto& allPass : allPasses[side])
                runAllPass(allPass, out[side], n);

        float dry[stretchLength], wet1[stretchLength], wet2[stretchLength];
        nextValues(dryGain, dry, n);
        nextValues(wetGain1, wet1, n);
        nextValues(wetGain2, wet2, n);
        for (int i = 0; i < n; ++i)
        {
            blockLeft[i] = out[0][i] * wet1[i] + out[1][i] * wet2[i] + blockLeft[i] * dry[i];
            blockRight[i] = out[1][i] * wet1[i] + out[0][i] * wet2[i] + blockRight[i] * dry[i];
        }
    }
}
} // namespace lumenharp::reverb
