#pragma once

#include "PendingFile.h"
#include "RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

// The rendered stereo WAV file, written through a PendingFile so it appears only when complete.
namespace lumenharp::render
{
class WavOutput
{
public:
    // Opens the temporary file and its WAV writer: 2 channels, 24-bit integer or 32-bit float.
    // With toStandardOutput the finished file goes to standard output instead of the target.
    // Throws RenderFailure when the target cannot be written.
    WavOutput(const juce::File& target, double sampleRate, SampleFormat format, bool toStandardOutput);

    void write(const juce::AudioBuffer<float>& block);

    // Completes the header; then the pending file is ready to publish.
    void close();
    PendingFile& pendingFile() { return pending; }

private:
    // Passes the gathered integer samples to the writer.
    void writeGathered();
    [[noreturn]] void failWriting() const;

    PendingFile pending;
    bool integerSamples = false;
    std::vector<int> converted[2]; // integer samples on their way to the writer, per channel
    int gathered = 0;              // frames of them so far
    DescriptorStream* stream = nullptr; // owned by the writer, kept to read its status
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace lumenharp::render
