// The concert range's two ways of holding its 48 bars beyond the recordings, weighed against each
// other: made by the bar model on the bank's own thread the first time a note asks for them (what
// the instrument does), or embedded as WAV files beside the 13 recordings and decoded then.
//
// Measured on this machine (a shared 15-core server, Release build), January 2027, in MiB:
//
//                                   made by the model             embedded as files
//   plug-in binary                  +0.06 MiB (the model's code:  +33.4 MiB of WAV in each binary
//                                   VST3 15.43 -> 15.50 MiB)      (VST3, LV2 and Standalone)
//   heap once every bar is there    44.6 MiB of float samples     the same 44.6 MiB of floats
//   until every bar is there        3.0 s on the bank's thread    0.03-0.04 s of decoding
//   until the first one is there    60 ms (C#4, then outwards)    (all at once)
//   an instance built, option off   first 1.9-2.2 ms, 7.80 MiB;   the same: neither way makes or
//                                   tenth 0.013-0.019 ms, 0.13    decodes anything until a note
//                                   MiB (before the concert       asks for it
//                                   range: 2.2 ms, 7.80 MiB;
//                                   0.017-0.019 ms, 0.13 MiB)
//
// The model's way is chosen: the bars cost the plug-in nothing on disk or in a host's memory until
// a player chooses the range, the repository and every build carry no 33 MiB of generated files
// (nor the compile of their bytes, three times over), and the model is the same one that made the
// committed recordings, bit for bit. What it costs is the three seconds after the first
// concert-range note, during which a note whose bar is not made yet plays the 13-bar range's
// choice (the bars nearest the recorded range are made first; an offline render waits for them
// all before its first block).

#include "voice/ConcertBank.h"
#include "voice/SharedSampleBank.h"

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
