#include "voice/SampleBank.h"

#include "voice/BarTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace lumenharp
{
SampleBank::SampleBank()
{
    // Reserved up front so that filling the bank never moves a decoded buffer.
    samples.reserve(numRecordedBars);

    for (size_t i = 0; i < recordedBars.size(); ++i)
    {
        const auto& bar = recordedBars[i];
        // Both tables share this index, so they must keep the same order or a recording would get
        // another bar's pitch.
        const auto& file = embeddedRecordings()[i];
        loadSample(bar.name, file.data, file.size, bar.rootNote, bar.rootFrequency);
    }
}

void SampleBank::loadSample(const char* name, const void* data, int size, int rootNote, double rootFrequency)
{
    auto sample = decodeRecording(name, data, size, rootNote, rootFrequency);
    if (! sample)
        throw std::runtime_error("Unable to decode embedded Lumenharp sample");
    samples.push_back(std::move(*sample));
}

std::optional<SampleData> decodeRecording(const char* name, const void* data, int size, int rootNote,
                                          double rootFrequency)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader;
    if (data != nullptr && size > 0)
        reader.reset(formats.createReaderFor(
            std::make_unique<juce::MemoryInputStream>(data, static_cast<size_t>(size), false)));
    if (reader == nullptr)
        return std::nullopt;

    SampleData sample;
    sample.name = name;
    sample.sampleRate = reader->sampleRate;
    sample.rootNote = rootNote;
    sample.rootFrequency = rootFrequency;

    const auto length = static_cast<int>(reader->lengthInSamples);
    // The reader writes every sample of both channels (zeros for any the file lacks), so the
    // buffer is not cleared first: that pass over the memory cost a fifth of the decoding.
    sample.buffer.setSize(2, length);
    reader->read(&sample.buffer, 0, length, 0, true, true);

    if (reader->numChannels == 1)
        sample.buffer.copyFrom(1, 0, sample.buffer, 0, 0, length);
    return sample;
}

const SampleData& SampleBank::sampleForNote(int midiNote) const
{
    const SampleData* nearest = &samples.front();
    auto nearestDistance = std::abs(nearest->rootNote - midiNote);

    // Note 65 is one away from both 64 and 66, and 64 comes first, so it stays. Notes beyond
    // either end get the outermost bar.
    for (const auto& sample : samples)
    {
        const auto distance = std::abs(sample.rootNote - midiNote);
        if (distance < nearestDistance) // strictly nearer, so ties keep the lower bar
        {
            nearest = &sample;
            nearestDistance = distance;
        }
    }
    return *nearest;
}
} // namespace lumenharp
