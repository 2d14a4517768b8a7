#pragma once

#include "voice/RecordedTakes.h"
#include "voice/SampleData.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lumenharp
{
// The bars' further takes (every bar struck again, see RecordedTakes.h), decoded only once a
// player asks for them: an instrument that never plays them neither decodes nor holds them.
// Decoding takes a few tens of milliseconds and allocates, so it runs on a thread of its own,
// never on the audio thread; until the takes are ready every note plays its bar's one recording.
// Once decoded they stay, read-only, for as long as this object lives.
class BarTakes
{
public:
    // Decodes nothing and starts nothing: building an instrument costs what it did without takes.
    BarTakes() = default;
    ~BarTakes();

    BarTakes(const BarTakes&) = delete;
    BarTakes& operator=(const BarTakes&) = delete;

    // Starts the thread that decodes the takes once the audio thread asks for them, unless it
    // runs already or the takes are decoded. For prepareToPlay, never the audio thread.
    void watchForRequests();

    // Asks for the takes without waiting: the audio thread may call it, as it only sets a flag,
    // which the decoding thread (once watching) sees within a twentieth of a second.
    void request() noexcept;

    // Decodes the takes now, or waits for the decoding thread if it is at work; returns once they
    // are ready (or once it is clear that they cannot be decoded). Never on the audio thread.
    void loadNow();

    bool isReady() const noexcept { return ready.load(std::memory_order_acquire); }

    // The further takes of the bar recorded at this root note, numExtraTakes of them in take
    // order (takes 2, 3, ...); null while the takes are not ready, or for a bar with no takes.
    const SampleData* extraTakesOf(int rootNote) const noexcept;

private:
    struct TakeSet
    {
        int rootNote;
        std::vector<SampleData> takes; // numExtraTakes entries
    };

    void decodeOnce();
    void serveRequests();

    std::vector<TakeSet> bars; // written once, before `ready`
    std::atomic<bool> ready { false };
    std::atomic<bool> wanted { false };

    std::mutex decodeLock; // held while decoding, so that a second caller waits for the first
    bool decoded = false;  // under decodeLock: tried once, whether or not it worked

    std::mutex wakeLock;
    std::condition_variable wake;
    bool stopping = false; // under wakeLock
    std::thread decoder;   // started under wakeLock
};
} // namespace lumenharp
