#include "WavOutput.h"

#include "IntegerSamples.h"

namespace lumenharp::render
{
namespace
{
constexpr unsigned int stereo = 2;
constexpr int integerBits = 24;
constexpr int floatBits = 32; // the WAV writer stores 32-bit samples as IEEE floats

// The format's only quality setting.
constexpr int defaultQuality = 0;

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
    auto written = false;
    if (integerSamples)
    {
        const int* channels[stereo + 1] = {}; // the writer reads channels up to a null one
        for (unsigned int channel = 0; channel < stereo; ++channel)
        {
            auto& integers = converted[channel];
            if (integers.size() < static_cast<size_t>(n))
                integers.resize(static_cast<size_t>(n));
            integersamples::convert(block.getReadPointer(static_cast<int>(channel)), integers.data(), n);
            channels[channel] = integers.data();
        }
        written = n == 0 || writer->write(channels, n);
    }
    else
    {
        written = writer->writeFromAudioSampleBuffer(block, 0, n);
    }
    if (! written || stream->getStatus().failed())
        failWriting();
}

void WavOutput::close()
{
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
