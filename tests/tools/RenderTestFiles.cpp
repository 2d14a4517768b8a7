/*
 * Makes a MIDI file with a tempo change for the renderer to read, and examines what the renderer
 * leaves behind. WAV files are loaded whole into a float buffer, on which the peak and onset
 * searches work; saved states are unwrapped to XML and searched for one parameter. Unreadable
 * audio counts as a test failure at once, whereas a missing state or parameter only gives an empty
 * result for the caller to judge.
 */
#include "RenderTestFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace lumenharp::test
{
void writeTempoChangeMidiFile(const juce::File& file, int midiFileType)
{
    constexpr int ticksPerQuarterNote = 960;
    constexpr int microsecondsPerQuarterAt120 = 500000;
    constexpr int microsecondsPerQuarterAt60 = 1000000;
    constexpr double tempoChangeTick = 1920.0; // two beats at 120: one second
    constexpr double noteOnTick = 2880.0;      // one more beat at 60: two seconds
    constexpr double noteOffTick = 3840.0;     // and another: three seconds
    constexpr int midiChannel = 1;
    constexpr int noteC5 = 72;
    constexpr juce::uint8 velocity = 100;

    juce::MidiMessageSequence tempoTrack;
    tempoTrack.addEvent(juce::MidiMessage::tempoMetaEvent(microsecondsPerQuarterAt120), 0.0);
    tempoTrack.addEvent(juce::MidiMessage::tempoMetaEvent(microsecondsPerQuarterAt60), tempoChangeTick);

    juce::MidiMessageSequence noteTrack;
    noteTrack.addEvent(juce::MidiMessage::noteOn(midiChannel, noteC5, velocity), noteOnTick);
    noteTrack.addEvent(juce::MidiMessage::noteOff(midiChannel, noteC5), noteOffTick);

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote(ticksPerQuarterNote);
    midiFile.addTrack(tempoTrack);
    midiFile.addTrack(noteTrack);

    // A file output stream appends to an existing file, so an old one has to go first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    ASSERT_TRUE(midiFile.writeTo(stream, midiFileType));
}

std::optional<WavContents> readWav(const juce::File& file)
{
    juce::WavAudioFormat format;
    // The reader takes over the stream; passing true has the format delete it if no reader can be
    // made.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        format.createReaderFor(new juce::FileInputStream(file), true));
    if (reader == nullptr)
    {
        ADD_FAILURE() << file.getFullPathName() << " is not a readable WAV file";
        return std::nullopt;
    }

    WavContents contents { static_cast<int>(reader->numChannels), reader->sampleRate,
                           static_cast<int>(reader->bitsPerSample), reader->usesFloatingPointData, {} };
    const auto frames = static_cast<int>(reader->lengthInSamples);
    contents.samples.setSize(contents.channels, frames);
    reader->read(&contents.samples, 0, frames, 0, true, true);
    return contents;
}

float peakOf(const juce::AudioBuffer<float>& samples)
{
    float peak = 0.0f;
    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
        peak = std::max(peak, samples.getMagnitude(channel, 0, samples.getNumSamples()));
    return peak;
}

int firstFrameAbove(const juce::AudioBuffer<float>& samples, float threshold)
{
    // Frames are the outer loop, so the earliest frame wins whichever channel it is in; a sample
    // equal to the threshold does not count.
    for (int frame = 0; frame < samples.getNumSamples(); ++frame)
        for (int channel = 0; channel < samples.getNumChannels(); ++channel)
            if (std::abs(samples.getSample(channel, frame)) > threshold)
                return frame;
    return -1;
}

std::optional<double> savedParameterValue(const juce::File& stateFile, const juce::String& identifier)
{
    juce::MemoryBlock block;
    if (! stateFile.loadFileAsData(block))
        return std::nullopt;

    // Null unless the block starts with the framework's own marker and its text parses as XML.
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    if (xml == nullptr)
        return std::nullopt;

    // The first child with this id decides, whatever its tag.
    for (const auto* parameter : xml->getChildIterator())
        if (parameter->getStringAttribute("id") == identifier)
            return parameter->getDoubleAttribute("value");
    return std::nullopt;
}
} // namespace lumenharp::test
