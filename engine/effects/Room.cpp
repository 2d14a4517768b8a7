/*
 * Runs a stereo reverb in place. The two inputs are summed into one feed, which passes on each
 * side through eight parallel combs whose outputs add up, then through four all-passes in series,
 * and is finally mixed with the dry signal. Setting parameters moves glide targets, while
 * processing draws the glides' values into short per-sample arrays that both sides share. The
 * delay lines keep their contents and positions between calls, so the tail carries on from block
 * to block.
 */
#include "engine/effects/Room.h"

#include "engine/effects/EffectsConstants.h"

#include <algorithm>
#include <iterator>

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

// A few combs of one side over a stretch of samples. Their delay states live in registers for
// the stretch and their recursions run side by side; the per-sample order of every operation,
// and so every result, is the same as running all combs one sample at a time.
template <std::size_t count>
void Room::runCombs(Comb* group, const float* input, const float* damp, const float* feedbackLevel, float* out,
                    int numSamples) noexcept
{
    float last[count];
    for (std::size_t j = 0; j < count; ++j)
        last[j] = group[j].last;

    for (int done = 0; done < numSamples;)
    {
        // Up to the next point where one of the lines wraps, every line is read and written in
        // a straight run, so the loop below needs no wrap test.
        auto run = numSamples - done;
        float* slots[count];
        for (std::size_t j = 0; j < count; ++j)
        {
            // The shortest distance to a wrap limits the run. With 32 samples to do and a line of
            // 1000 at index 990, the first run is 10 samples, that line wraps to 0, and up to 22
            // follow. An index stays below its size and a size is at least 1, so a run is never
            // empty and the loop moves on.
            run = std::min(run, group[j].line.size - group[j].line.index);
            slots[j] = group[j].line.buffer.data() + group[j].line.index;
        }

        for (int k = 0; k < run; ++k)
        {
            const auto i = done + k;
            const auto damping = damp[i];
            const auto keep = 1.0f - damping;
            const auto feedbackNow = feedbackLevel[i];
            const auto x = input[i];
            auto sum = out[i];
            for (std::size_t j = 0; j < count; ++j)
            {
                // The slot is read before it is overwritten, so it gives the sample stored one
                // full line length ago.
                const auto output = slots[j][k];
                // A one-pole low-pass inside the feedback loop: more damping keeps more of the
                // previous state, so highs die away faster than lows.
                last[j] = (output * keep) + (last[j] * damping);
                JUCE_UNDENORMALISE(last[j]);
                auto next = x + (last[j] * feedbackNow);
                JUCE_UNDENORMALISE(next);
                slots[j][k] = next;
                // The undamped delay output is added to what out already holds, which lets a
                // second group of combs add to the first.
                sum += output;
            }
            out[i] = sum;
        }

        for (std::size_t j = 0; j < count; ++j)
        {
            auto& line = group[j].line;
            line.index += run;
            if (line.index == line.size)
                line.index = 0;
        }
        done += run;
    }

    for (std::size_t j = 0; j < count; ++j)
        group[j].last = last[j];
}

void Room::runAllPass(AllPass& allPass, float* samples, int numSamples) noexcept
{
    for (int done = 0; done < numSamples;)
    {
        // A straight run up to the line's wrap point, as for the combs.
        const auto run = std::min(numSamples - done, allPass.size - allPass.index);
        auto* slots = allPass.buffer.data() + allPass.index;
        auto* values = samples + done;
        for (int k = 0; k < run; ++k)
        {
            const auto buffered = slots[k];
            // The line takes the input plus a scaled echo, and the output is the old echo minus
            // the input. This has to come before values[k] is overwritten, as both need the
            // original input.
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
        // The feed is taken for the whole stretch before the mix at the end overwrites these
        // samples.
        for (int i = 0; i < n; ++i)
            input[i] = (blockLeft[i] + blockRight[i]) * inputGain;
        // Drawn once per stretch, outside the loop over the sides; drawing them per side would run
        // the glides twice as fast and give the sides different values.
        nextValues(damping, damp, n);
        nextValues(feedback, feedbackLevel, n);

        // Has to start at zero because the combs add to it.
        float out[2][stretchLength] {};
        for (size_t side = 0; side < 2; ++side)
        {
            // A call takes a full group, here combs 0 to 3 and then 4 to 7, so numCombs must stay
            // a multiple of combsSideBySide.
            for (std::size_t first = 0; first < numCombs; first += combsSideBySide)
                runCombs<combsSideBySide>(&combs[side][first], input, damp, feedbackLevel,
                                          out[side], n);
            for (auto& allPass : allPasses[side])
                runAllPass(allPass, out[side], n);
        }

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
