#include "tests/host/AllocationCounter.h"
#include "voice/LumenharpSynth.h"
#include "voice/LumenharpVoice.h"

#include <gtest/gtest.h>

#include <cmath>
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

enum class Cut
{
    stealingForANewNote,
    allNotesOffWithoutTail,
};

struct Render
{
    std::vector<float> left, right;
};

// Renders the held chord and, at `cutAt`, the event of the case. The ordinary version of the same
// render cuts nothing: a 25th voice takes the new note, or all notes off lets them release.
Render render(Cut cut, bool ordinary, std::int64_t* allocationsWhileCut = nullptr)
{
    LumenharpSynth synth;
    if (cut == Cut::stealingForANewNote && ordinary)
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
    if (cut == Cut::stealingForANewNote)
        midi[cutAt / blockSize].addEvent(juce::MidiMessage::noteOn(1, extraNote, extraVelocity), 0);

    Render out;
    juce::AudioBuffer<float> buffer(2, blockSize);
    std::int64_t allocations = 0;
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        {
            const host::ScopedAllocationCounting counting;
            if (cut == Cut::allNotesOffWithoutTail && b == cutAt / blockSize)
                synth.allNotesOff(0, ordinary); // as a change of sample rate does, or a host's reset
            synth.renderNextBlock(buffer, midi[static_cast<size_t>(b)], 0, blockSize);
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
    const auto cutStep = largestStepAfterTheCut(cut, fading);
    const auto ordinaryStep = largestStepAfterTheCut(ordinary, heard);
    ASSERT_GT(ordinaryStep, 0.0f);
    EXPECT_LE(cutStep, ordinaryStep) << "a click where a note was cut";
    EXPECT_EQ(allocations, 0) << "the fade-out allocated on the audio thread";

    if (GetParam() == Cut::allNotesOffWithoutTail) // and the cut notes are silent 3 ms on
        for (const auto* channel : { &cut.left, &cut.right })
            for (int k = cutAt + fading; k < cutAt + heard; ++k)
                ASSERT_EQ((*channel)[static_cast<size_t>(k)], 0.0f) << "sample " << k - cutAt << " after the cut";
}

INSTANTIATE_TEST_SUITE_P(Voices, CutNoteTest,
                         ::testing::Values(Cut::stealingForANewNote, Cut::allNotesOffWithoutTail),
                         [](const auto& info) {
                             return info.param == Cut::stealingForANewNote ? "StealingForANewNote"
                                                                           : "AllNotesOffWithoutTail";
                         });
