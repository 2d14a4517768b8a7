/*
 * Drives the processor directly, with no host: parameters go through its apvts, and a render feeds
 * processBlock one block after another, collecting both channels.
 */
#include "ProcessorHarness.h"

#include "parameters/Parameters.h"

#include <cmath>

namespace lumenharp::testing
{
void setPlainValue(LumenharpAudioProcessor& processor, const char* identifier, float value)
{
    parameters::setPlainValue(processor.apvts, identifier, value);
}

float plainValue(LumenharpAudioProcessor& processor, const char* identifier)
{
    // The identifier must name an existing parameter, since the lookup gives null for an unknown
    // one.
    return processor.apvts.getRawParameterValue(identifier)->load();
}

Rendered renderNote(LumenharpAudioProcessor& processor, int note, float velocity, double sampleRate,
                    int blockSize, double seconds)
{
    processor.prepareToPlay(sampleRate, blockSize);
    processor.synth.allNotesOff(0, false); // nothing left over from an earlier render
    // Rounds up, so 0.0001 s at 48000 Hz, 4.8 frames, renders 5.
    const auto total = static_cast<int>(std::ceil(seconds * sampleRate));

    Rendered rendered;
    rendered.left.reserve(static_cast<size_t>(total));
    rendered.right.reserve(static_cast<size_t>(total));

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    for (int done = 0; done < total; done += blockSize)
    {
        // The last block may be short: 1000 frames in blocks of 512 run as 512, then 488.
        const auto n = std::min(blockSize, total - done);
        // The final true keeps the allocated memory when the buffer shrinks.
        buffer.setSize(2, n, false, false, true);
        midi.clear();
        if (done == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, note, velocity), 0);
        processor.processBlock(buffer, midi);
        rendered.left.insert(rendered.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
        rendered.right.insert(rendered.right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + n);
    }
    return rendered;
}
} // namespace lumenharp::testing
