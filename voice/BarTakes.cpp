#include "voice/BarTakes.h"

#include "voice/SampleBank.h"
#include "voice/TakeTable.h"

#include <chrono>

namespace lumenharp
{
namespace
{
// How often the decoding thread looks for a request from the audio thread, which cannot wake it
// without a system call: a player who switches the takes on waits no longer than this (and the
// decoding) before the notes start to differ.
constexpr std::chrono::milliseconds requestPoll { 50 };
} // namespace

BarTakes::~BarTakes()
{
    {
        const std::lock_guard<std::mutex> lock(wakeLock);
        stopping = true;
    }
    wake.notify_one();
    if (decoder.joinable())
        decoder.join();
}

void BarTakes::watchForRequests()
{
    const std::lock_guard<std::mutex> lock(wakeLock);
    if (! decoder.joinable() && ! isReady())
        decoder = std::thread([this] { serveRequests(); });
}

void BarTakes::request() noexcept
{
    if (! isReady())
        wanted.store(true, std::memory_order_relaxed);
}

void BarTakes::loadNow()
{
    decodeOnce();
}

const SampleData* BarTakes::extraTakesOf(int rootNote) const noexcept
{
    if (! isReady())
        return nullptr;
    for (const auto& bar : bars)
        if (bar.rootNote == rootNote)
            return bar.takes.data();
    return nullptr;
}

void BarTakes::decodeOnce()
{
    const std::lock_guard<std::mutex> lock(decodeLock);
    if (decoded)
        return;
    decoded = true;

    std::vector<TakeSet> found;
    found.reserve(recordedBars.size());
    for (size_t i = 0; i < recordedBars.size(); ++i)
    {
        TakeSet set { recordedBars[i].rootNote, {} };
        set.takes.reserve(numExtraTakes);
        for (const auto& file : embeddedTakes()[i])
        {
            const auto& bar = recordedBars[i];
            auto take = decodeRecording(bar.name, file.data, file.size, bar.rootNote, bar.rootFrequency);
            if (! take || take->buffer.getNumSamples() == 0)
                break;
            set.takes.push_back(std::move(*take));
        }
        // A bar plays its takes only when it has them all; otherwise its one recording.
        if (set.takes.size() == static_cast<size_t>(numExtraTakes))
            found.push_back(std::move(set));
    }
    bars = std::move(found);
    ready.store(true, std::memory_order_release);
}

void BarTakes::serveRequests()
{
    std::unique_lock<std::mutex> lock(wakeLock);
    // Until the takes are asked for (or decoded by loadNow), look for a request now and then;
    // afterwards there is nothing left to do but wait to be stopped.
    while (! stopping && ! isReady())
    {
        wake.wait_for(lock, requestPoll, [this] { return stopping; });
        if (stopping || ! wanted.exchange(false, std::memory_order_relaxed))
            continue;
        lock.unlock();
        try
        {
            decodeOnce();
        }
        catch (...)
        {
            // Out of memory for the takes: the notes go on playing their one recording.
        }
        lock.lock();
        break;
    }
    wake.wait(lock, [this] { return stopping; });
}
} // namespace lumenharp
