// The concert range's two ways of holding its 48 bars beyond the recordings, weighed against each
// other: made by the bar model on the bank's own thread the first time a note asks for them (what
// the instrument does), or embedded as WAV files beside the 13 recordings and decoded then.
//
// Measured on this machine (one core of a shared 15-core server, Release build), January 2027:
//
//                                     made by the model         embedded as files
//   plug-in binary (VST3 .so)         +0.2 MB (the model's code) +35.1 MB of WAV per binary (VST3,
//                                                               LV2 and Standalone each)
//   heap once every bar is there      46.7 MB of float samples  46.7 MB, the same floats
//   until every bar is there          3.3 s on its thread       0.13 s of decoding
//   until the first bar is there      about 20 ms               (all at once)
//   an instance built, option off     2.2 ms first, 0.018 ms    unchanged either way: nothing is
//                                     later (as before)         made or decoded until asked for
//
// The model's way is chosen: the bars cost the plug-in nothing on disk or in a host's memory until
// a player chooses the range, the build and the repository carry no 35 MB of generated files, and
// the model is the same one that made the committed recordings, bit for bit. What it costs is the
// three seconds after the first concert-range note, during which a note whose bar is not made yet
// plays the 13-bar range's choice; the bars nearest the recorded range are made first.

#include "voice/ConcertBank.h"
#include "voice/SharedSampleBank.h"

#include "tools/recordings/StereoRecording.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;
constexpr int makingTimeoutMilliseconds = 120000;
constexpr int bitsPerSample = 24;
constexpr int firstMadeNote = 61; // C#4, the first bar the bank's thread makes

using Clock = std::chrono::steady_clock;

double heapInUse()
{
    const auto info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void concertBarsMadeByTheModel(benchmark::State& state)
{
    const auto recorded = lumenharp::acquireSharedSampleBank();
    double readySeconds = 0.0, firstBarSeconds = 0.0, megabytes = 0.0, heapMegabytes = 0.0;
    for (auto _ : state)
    {
        const auto heapBefore = heapInUse();
        lumenharp::ConcertBank bank(*recorded);
        bank.startMaking();
        const auto start = Clock::now();
        bank.request();
        while (bank.barFor(firstMadeNote) == nullptr)
            std::this_thread::yield();
        firstBarSeconds += secondsSince(start);
        if (! bank.waitUntilComplete(makingTimeoutMilliseconds))
            state.SkipWithError("the bars were not made in time");
        readySeconds += secondsSince(start);
        megabytes += static_cast<double>(bank.bytesMade()) / bytesPerMegabyte;
        heapMegabytes += (heapInUse() - heapBefore) / bytesPerMegabyte;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ready_s"] = readySeconds / runs;
    state.counters["first_bar_ms"] = 1000.0 * firstBarSeconds / runs;
    state.counters["samples_MB"] = megabytes / runs;
    state.counters["heap_MB"] = heapMegabytes / runs;
}

// The same bars as the WAV files an embedded bank would hold (lumenharp-make-recordings
// --concert writes them), decoded as the sample bank decodes the recordings.
std::vector<juce::MemoryBlock> concertBarFiles()
{
    std::vector<juce::MemoryBlock> files;
    for (const auto& bar : lumenharp::concertBars())
    {
        if (bar.recordedIndex >= 0)
            continue;
        const auto sample = lumenharp::makeConcertBar(bar);
        juce::MemoryBlock block;
        {
            auto stream = std::make_unique<juce::MemoryOutputStream>(block, false);
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer(
                wav.createWriterFor(stream.get(), sample.sampleRate, 2, bitsPerSample, {}, 0));
            stream.release(); // the writer owns it now
            writer->writeFromAudioSampleBuffer(sample.buffer, 0, sample.buffer.getNumSamples());
        }
        files.push_back(std::move(block));
    }
    return files;
}

void concertBarsDecodedFromEmbeddedFiles(benchmark::State& state)
{
    const auto files = concertBarFiles();
    double fileMegabytes = 0.0;
    for (const auto& file : files)
        fileMegabytes += static_cast<double>(file.getSize()) / bytesPerMegabyte;

    double decodeSeconds = 0.0;
    for (auto _ : state)
    {
        lumenharp::SampleBank bank;
        const auto start = Clock::now();
        for (const auto& file : files)
            bank.loadSample("bar", file.getData(), static_cast<int>(file.getSize()), 60, 261.6);
        decodeSeconds += secondsSince(start);
        benchmark::DoNotOptimize(bank.samples.data());
    }
    state.counters["ready_s"] = decodeSeconds / static_cast<double>(state.iterations());
    state.counters["files_MB"] = fileMegabytes;
}
} // namespace

BENCHMARK(concertBarsMadeByTheModel)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(concertBarsDecodedFromEmbeddedFiles)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
