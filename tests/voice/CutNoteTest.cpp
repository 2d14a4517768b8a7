#include "tests/host/AllocationCounter.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace lumenharp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int heldNotes = 24;      // every voice busy
constexpr int lowestHeldNote = 48; // 24 distinct notes from C3 up
constexpr int extraNote = 84;      // the 25th note, above them all
// struck as softly as MIDI allows, so that its own onset hides no click of the voice it steals
constexpr float extraVelocity = 1.0f / 127.0f;
constexpr int cutAt = 19 * blockSize; // about 200 ms in, while every held note still rings
constexpr int heard = 2400;        // the 50 ms after the cut: the ordinary steps
constexpr int fading = 144;        // the 3 ms after the cut, in which a cut note could click

// What cuts notes, at `cutAt`: a 25th note that steals a voice, all notes off without tail-off
// (as a change of sample rate does), or both, the second while the stolen note still fades.
struct Cut
{
    const char* name;
    bool stealing;
    int allNotesOffAfter; // samples after the cut; -1 for none
};
constexpr int oneMillisecond = 48;

struct Render
{
    std::vector<float> left, right;
};

// Renders the held chord and, from `cutAt`, the events of the case. The ordinary version of the
// same render cuts nothing: a 25th voice takes the new note, and all notes off lets them release.
Render render(const Cut& cut, bool ordinary, std::int64_t* allocationsWhileCut = nullptr)
{
    LumenharpSynth synth;
    if (cut.stealing && ordinary)
        synth.addVoice(new LumenharpVoice(synth.sampleBank, synth.voiceParameters));
    synth.voiceParameters.velocitySensitivity = 0.86f; // the instrument's defaults
    synth.voiceParameters.dynamics = 0.72f;
    synth.voiceParameters.malletHardness = 0.74f;
    synth.voiceParameters.damping = 0.18f;
    synth.setCurrentPlaybackSampleRate(sampleRate);

    constexpr int blocks = (cutAt + heard) / blockSize + 1;
    std::vector<juce::MidiBuffer> midi(blocks);
    for (int n = 0; n < heldNotes; ++n)
        midi[0].addEvent(juce::MidiMessage::noteOn(1, lowestHeldNote + n, 1.0f), 0);
    if (cut.stealing)
        midi[cutAt / blockSize].addEvent(juce::MidiMessage::noteOn(1, extraNote, extraVelocity), 0);

    Render out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    std::int64_t allocations = 0;
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        {
            const host::ScopedAllocationCounting counting;
            const auto& events = midi[static_cast<size_t>(b)];
            if (cut.allNotesOffAfter >= 0 && b == cutAt / blockSize)
            {
                synth.renderNextBlock(buffer, events, 0, cut.allNotesOffAfter);
                synth.allNotesOff(0, ordinary);
                synth.renderNextBlock(buffer, events, cut.allNotesOffAfter, blockSize - cut.allNotesOffAfter);
            }
            else
                synth.renderNextBlock(buffer, events, 0, blockSize);
            allocations += b >= cutAt / blockSize ? counting.count() : 0;
        }
        out.left.insert(out.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + blockSize);
        out.right.insert(out.right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + blockSize);
    }
    if (allocationsWhileCut != nullptr)
        *allocationsWhileCut = allocations;
    return out;
}

// The largest change from one sample to the next, on either side, over `length` samples from the cut.
float largestStepAfterTheCut(const Render& r, int length)
{
    float largest = 0.0f;
    for (const auto* channel : { &r.left, &r.right })
        for (int k = cutAt; k < cutAt + length; ++k)
            largest = std::max(largest, std::abs((*channel)[static_cast<size_t>(k)] - (*channel)[static_cast<size_t>(k - 1)]));
    return largest;
}

struct CutNoteTest : ::testing::TestWithParam<Cut>
{
};
} // namespace

TEST_P(CutNoteTest, ACutNoteMakesNoStepLargerThanTheOrdinaryRender)
{
    std::int64_t allocations = -1;
    const auto cut = render(GetParam(), false, &allocations);
    const auto ordinary = render(GetParam(), true);

    // Once the fade is over the cut note is simply gone, and the steps are those of the other notes.
    const auto cutStep = largestStepAfterTheCut(cut, std::max(0, GetParam().allNotesOffAfter) + fading);
    const auto ordinaryStep = largestStepAfterTheCut(ordinary, heard);
    ASSERT_GT(ordinaryStep, 0.0f);
    EXPECT_LE(cutStep, ordinaryStep) << "a click where a note was cut";
    EXPECT_EQ(allocations, 0) << "the fade-out allocated on the audio thread";

    if (GetParam().allNotesOffAfter >= 0) // and the cut notes are silent 3 ms on
        for (const auto* channel : { &cut.left, &cut.right })
            for (int k = cutAt + GetParam().allNotesOffAfter + fading; k < cutAt + heard; ++k)
                ASSERT_EQ((*channel)[static_cast<size_t>(k)], 0.0f) << "sample " << k - cutAt << " after the cut";
}

INSTANTIATE_TEST_SUITE_P(Voices, CutNoteTest,
                         ::testing::Values(Cut { "StealingForANewNote", true, -1 },
                                           Cut { "AllNotesOffWithoutTail", false, 0 },
                                           Cut { "AllNotesOffWhileAStolenNoteFades", true, oneMillisecond }),
                         [](const auto& info) { return std::string(info.param.name); });
