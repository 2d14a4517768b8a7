#include "WavOutput.h"

#include "IntegerSamples.h"

#include <algorithm>

namespace lumenharp::render
{
namespace
{
constexpr unsigned int stereo = 2;
constexpr int integerBits = 24;
constexpr int floatBits = 32; // the WAV writer stores 32-bit samples as IEEE floats

// The format's only quality setting.
constexpr int defaultQuality = 0;

// Integer samples are gathered for this many frames (96 KiB of the file) before the writer
// passes them to the file in one call: a call per block cost a system call per 3 KiB.
constexpr int framesPerWrite = 16384;
} // namespace

WavOutput::WavOutput(const juce::File& target, double sampleRate, SampleFormat format, bool toStandardOutput)
    : pending(target, "WAV file", toStandardOutput)
{
    auto output = pending.takeStream();
    const auto bits = format == SampleFormat::float32 ? floatBits : integerBits;
    integerSamples = format != SampleFormat::float32;

    writer.reset(juce::WavAudioFormat().createWriterFor(output.get(), sampleRate, stereo, bits, {}, defaultQuality));
    if (writer == nullptr)
        pending.fail("the WAV writer refused " + juce::String(bits) + "-bit stereo at " + juce::String(sampleRate)
                     + " Hz");

    stream = output.release(); // the writer owns it now
}

void WavOutput::write(const juce::AudioBuffer<float>& block)
{
    const auto n = block.getNumSamples();
    if (! integerSamples)
    {
        if (! writer->writeFromAudioSampleBuffer(block, 0, n) || stream->getStatus().failed())
            failWriting();
        return;
    }

    for (int done = 0; done < n;)
    {
        const auto count = std::min(n - done, framesPerWrite - gathered);
        for (unsigned int channel = 0; channel < stereo; ++channel)
        {
            auto& integers = converted[channel];
            if (integers.size() < static_cast<size_t>(framesPerWrite))
                integers.resize(static_cast<size_t>(framesPerWrite));
            integersamples::convert(block.getReadPointer(static_cast<int>(channel), done), integers.data() + gathered,
                                    count);
        }
        gathered += count;
        done += count;
        if (gathered == framesPerWrite)
            writeGathered();
    }
}

void WavOutput::writeGathered()
{
    if (gathered == 0)
        return;
    const int* channels[stereo + 1] = { converted[0].data(), converted[1].data(), nullptr }; // ends at a null one
    const auto written = writer->write(channels, gathered);
    gathered = 0;
    if (! written || stream->getStatus().failed())
        failWriting();
}

void WavOutput::close()
{
    writeGathered();
    const auto flushed = writer->flush();
    if (! flushed || stream->getStatus().failed())
        failWriting();

    writer.reset();
    stream = nullptr;
}

void WavOutput::failWriting() const
{
    const auto message = stream->getStatus().getErrorMessage();
    pending.fail(message.isNotEmpty() ? "writing failed: " + message
                                      : juce::String("writing failed (is the disk full?)"));
}
} // namespace lumenharp::render
