// The renderer's 24-bit samples against the framework's own writer: the same bytes in the file
// for every kind of sample a render can hold, full scale and beyond, halfway cases and the
// quietest steps included (and a NaN, should one ever reach the file).

#include "tools/render/IntegerSamples.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace lumenharp::test
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int stereo = 2;
constexpr int bits = 24;

// The bytes of a 24-bit stereo WAV file holding the block, written by the framework from floats
// or from the renderer's integers.
juce::MemoryBlock wavBytes(const juce::AudioBuffer<float>& block, bool throughRenderersIntegers)
{
    juce::MemoryBlock bytes;
    {
        auto* stream = new juce::MemoryOutputStream(bytes, false);
        std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::WavAudioFormat().createWriterFor(stream, sampleRate, stereo, bits, {}, 0));
        if (writer == nullptr)
        {
            delete stream;
            ADD_FAILURE() << "the framework refused a 24-bit stereo writer";
            return bytes;
        }
        const auto n = block.getNumSamples();
        if (throughRenderersIntegers)
        {
            std::vector<int> left(static_cast<size_t>(n)), right(static_cast<size_t>(n));
            render::integersamples::convert(block.getReadPointer(0), left.data(), n);
            render::integersamples::convert(block.getReadPointer(1), right.data(), n);
            const int* channels[] = { left.data(), right.data(), nullptr };
            EXPECT_TRUE(writer->write(channels, n));
        }
        else
        {
            EXPECT_TRUE(writer->writeFromAudioSampleBuffer(block, 0, n));
        }
    }
    return bytes;
}

TEST(IntegerSamples, FileBytesAreTheFrameworksForEveryKindOfSample)
{
    const auto step = 1.0f / 8388608.0f; // one step of a 24-bit sample
    const auto tie = 1.0f / 4294967296.0f; // half a step of the 32-bit integer: the rounding's tie
    std::vector<float> samples { 0.0f,         -0.0f,       1.0f,          -1.0f,       1.5f,
                                 -7.0f,        0.94f,       -0.94f,        step,        -step,
                                 step * 0.5f,  -step * 0.5f, tie,          -tie,        3.0f * tie,
                                 -3.0f * tie,  0.1f,        -0.3333333f,   std::nextafter(1.0f, 0.0f),
                                 std::nextafter(-1.0f, 0.0f), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN() };
    // And a sweep through the whole range in uneven steps, for every rounding in between.
    for (auto value = -1.1f; value < 1.1f; value += 0.000123457f)
        samples.push_back(value);

    const auto n = static_cast<int>(samples.size());
    juce::AudioBuffer<float> block(stereo, n);
    for (int k = 0; k < n; ++k)
    {
        block.setSample(0, k, samples[static_cast<size_t>(k)]);
        block.setSample(1, k, -samples[static_cast<size_t>(n - 1 - k)]);
    }

    const auto framework = wavBytes(block, false);
    const auto renderers = wavBytes(block, true);
    ASSERT_GT(framework.getSize(), static_cast<size_t>(n * stereo * 3)) << "the file holds every sample";
    EXPECT_TRUE(framework == renderers) << "the renderer's file differs from the framework's";
}
} // namespace
} // namespace lumenharp::test
