#pragma once

#include "voice/ConcertBars.h"
#include "voice/SampleBank.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace lumenharp
{
// The concert range's bars: the 13 recorded ones, played from the recordings' own bank, and the
// 48 others, which the bar model makes when a player first chooses the range. Making them takes
// a few seconds, so it is done on a thread of the bank's own, never on the audio thread; each
// bar is ready from the moment it is made, and a note asked of one not made yet gets no bar (the
// voice then plays the recorded bank's choice, as the 13-bar range does, and asks for the bars).
class ConcertBank
{
public:
    // Nothing is made yet, and there is no thread yet: building the bank costs an instrument next
    // to nothing. The recorded bank must outlive this one (every instrument holds both, and lets
    // go of this one first).
    explicit ConcertBank(const SampleBank& recorded);
    // Stops the thread after the bar it is making (a few tenths of a second at most).
    ~ConcertBank();

    // Starts the bank's thread, if it is not running yet, which then waits until a bar is first
    // asked for. Off the audio thread, before notes are played (the synthesiser does it when it
    // is prepared to play).
    void startMaking();

    ConcertBank(const ConcertBank&) = delete;
    ConcertBank& operator=(const ConcertBank&) = delete;

    // Starts making the bars, if they are not being made yet. Safe on the audio thread: it only
    // raises a flag, which the bank's thread sees within a poll's time.
    void request() noexcept;

    // The bar nearest to the note among the concert range's (of two equally near the lower one,
    // C2 below the range and C7 above it), or nullptr while that bar is not made yet. Audio
    // thread: no lock, no allocation.
    const SampleData* barFor(int midiNote) const noexcept;

    // Makes the bar on the note (one of the concert range's) on the calling thread, unless it is
    // made or being made already, and returns it once made. For the offline renderer, tests and
    // benchmarks: never on the audio thread.
    const SampleData& makeNow(int concertNote);

    // Whether every bar is made; and waiting for that, starting the making if need be (for the
    // offline renderer, tests and benchmarks: never call it on the audio thread). Returns false
    // if the bars were not all made within the time.
    bool isComplete() const noexcept;
    bool waitUntilComplete(int timeoutMilliseconds);

    // The samples the bank holds of its own (the model's bars), in bytes.
    std::size_t bytesMade() const noexcept;

private:
    void makeBars();
    void make(std::size_t index);

    // The model's bars, by index into concertBars(); each published through `ready` once made.
    std::array<SampleData, numConcertBars> made;
    std::array<std::atomic<const SampleData*>, numConcertBars> ready {};
    // Set by whichever thread makes the bar, so that no bar is made twice.
    std::array<std::atomic<bool>, numConcertBars> claimed {};
    std::atomic<bool> requested { false };
    std::atomic<bool> stopping { false };
    std::atomic<int> barsLeft { numConcertBars };
    juce::WaitableEvent wake;
    juce::WaitableEvent complete { true }; // stays signalled once set
    std::once_flag makerStarted;
    std::thread maker;
};

// The concert bank every instrument in the process plays from, like the recordings' own
// (voice/SharedSampleBank.h): made once, freed with the last instrument that holds it. Building
// it makes no bar; call on the thread that builds an instrument.
// `recorded` is the process's shared recordings' bank, which every holder of this one holds too.
std::shared_ptr<ConcertBank> acquireSharedConcertBank(const SampleBank& recorded);

// One bar of the concert range as the bar model makes it, on the calling thread: the floats its
// 24-bit file would decode to (lumenharp-make-recordings --concert writes that file).
SampleData makeConcertBar(const ConcertBar& bar);
} // namespace lumenharp
