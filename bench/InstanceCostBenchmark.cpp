// What one more instance of the instrument costs when a host loads it on many tracks: the heap it
// holds once built and the time its construction takes, for the first instance (which decodes the
// recordings) and for the tenth (which shares them with the nine before it); and what strikes that
// differ add once a player switches them on: decoding the bars' further takes, once per process.

#include "plugin/LumenharpAudioProcessor.h"
#include "voice/BarTakes.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
constexpr int instancesOnTracks = 10;
constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

// Bytes the process holds on the heap, large mapped blocks included.
double heapInUse()
{
    const auto info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void instancesOnManyTracks(benchmark::State& state)
{
    double firstMilliseconds = 0.0, firstMegabytes = 0.0, tenthMilliseconds = 0.0, tenthMegabytes = 0.0;

    for (auto _ : state)
    {
        std::vector<std::unique_ptr<LumenharpAudioProcessor>> tracks;
        tracks.reserve(instancesOnTracks);
        for (int i = 0; i < instancesOnTracks; ++i)
        {
            const auto heapBefore = heapInUse();
            const auto start = std::chrono::steady_clock::now();
            tracks.push_back(std::make_unique<LumenharpAudioProcessor>());
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            const auto megabytes = (heapInUse() - heapBefore) / bytesPerMegabyte;

            if (i == 0)
            {
                firstMilliseconds += took.count();
                firstMegabytes += megabytes;
            }
            else if (i == instancesOnTracks - 1)
            {
                tenthMilliseconds += took.count();
                tenthMegabytes += megabytes;
            }
        }
        benchmark::DoNotOptimize(tracks.back()->synth.sampleBank.samples.data());
    }

    const auto runs = static_cast<double>(state.iterations());
    state.counters["first_ms"] = firstMilliseconds / runs;
    state.counters["first_MB"] = firstMegabytes / runs;
    state.counters["tenth_ms"] = tenthMilliseconds / runs;
    state.counters["tenth_MB"] = tenthMegabytes / runs;
}
} // namespace

// Each run starts with no instance alive, so its first instance decodes the recordings afresh.
BENCHMARK(instancesOnManyTracks)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace
{
// An instrument with the option on decodes the takes in its prepareToPlay (or on their own thread
// when it is switched on while playing); every later instrument shares them.
void takesSwitchedOn(benchmark::State& state)
{
    double holderMicroseconds = 0.0, decodeMilliseconds = 0.0, decodeMegabytes = 0.0;
    for (auto _ : state)
    {
        // What the first prepareToPlay of a process pays with the option off: the thread that
        // waits to decode the takes should the player switch them on while playing.
        auto holder = std::make_unique<lumenharp::BarTakes>();
        const auto holderStart = std::chrono::steady_clock::now();
        holder->watchForRequests();
        const std::chrono::duration<double, std::micro> holderTook = std::chrono::steady_clock::now() - holderStart;
        holderMicroseconds += holderTook.count();
        holder.reset();

        LumenharpAudioProcessor processor;
        processor.synth.playingOptions.set(lumenharp::playing::Option::takes, 1.0f);
        const auto heapBefore = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        processor.synth.sharedTakes->loadNow();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        decodeMilliseconds += took.count();
        decodeMegabytes += (heapInUse() - heapBefore) / bytesPerMegabyte;
        benchmark::DoNotOptimize(processor.synth.sharedTakes->extraTakesOf(60));
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["watcher_us"] = holderMicroseconds / runs;
    state.counters["decode_ms"] = decodeMilliseconds / runs;
    state.counters["decode_MB"] = decodeMegabytes / runs;
}
} // namespace

BENCHMARK(takesSwitchedOn)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
