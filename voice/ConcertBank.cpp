#include "voice/ConcertBank.h"

#include "barmodel/StereoRecording.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <numeric>

namespace lumenharp
{
namespace
{
// A 24-bit sample value as the framework's WAV reader gives it: over 2^23, so that a bar the
// model makes here holds the very floats its file would decode to.
constexpr double fullScale24 = 8388608.0;
// How often the bank's thread looks whether a voice has asked for the bars: a note in the concert
// range before then plays the 13-bar choice, as it does while its bar is being made.
constexpr int requestPollMilliseconds = 50;

// The bars nearest the recorded ones first: those are the notes a player reaches first.
int distanceFromRecordedRange(int note)
{
    const int lowest = recordedBars.front().rootNote;
    const int highest = recordedBars.back().rootNote;
    return note < lowest ? lowest - note : note > highest ? note - highest : 0;
}

} // namespace

SampleData makeConcertBar(const ConcertBar& bar)
{
    const RecordedBar modelBar = asRecordedBar(bar, recordings::framesToRingOut(asRecordedBar(bar, 0)));
    const std::vector<std::int32_t> interleaved = recordings::recordBar(modelBar);

    SampleData sample;
    sample.name = bar.name;
    sample.sampleRate = recordings::sampleRate;
    sample.rootNote = bar.rootNote;
    sample.rootFrequency = bar.rootFrequency;
    const auto frames = static_cast<int>(interleaved.size() / recordings::numChannels);
    sample.buffer.setSize(2, frames);
    for (int channel = 0; channel < 2; ++channel)
    {
        auto* samples = sample.buffer.getWritePointer(channel);
        for (int n = 0; n < frames; ++n)
            samples[n] = static_cast<float>(interleaved[static_cast<std::size_t>(n * 2 + channel)] * (1.0 / fullScale24));
    }
    return sample;
}

ConcertBank::ConcertBank(const SampleBank& recorded)
{
    const auto& bars = concertBars();
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (bars[i].recordedIndex >= 0)
        {
            ready[i].store(&recorded.samples.at(static_cast<std::size_t>(bars[i].recordedIndex)));
            claimed[i].store(true);
            barsLeft.fetch_sub(1);
        }
}

ConcertBank::~ConcertBank()
{
    stopping.store(true);
    wake.signal();
    if (maker.joinable())
        maker.join();
}

void ConcertBank::startMaking()
{
    std::call_once(makerStarted, [this] {
        maker = std::thread([this] {
            // The audio thread only raises the flag (a signal would take the event's lock there),
            // so the thread looks at it a few times a second; a bar is some 60 ms of work anyway.
            while (! requested.load() && ! stopping.load())
                wake.wait(requestPollMilliseconds);
            if (! stopping.load())
                makeBars();
        });
    });
}

void ConcertBank::request() noexcept
{
    requested.store(true);
}

void ConcertBank::makeBars()
{
    const auto& bars = concertBars();
    std::array<std::size_t, numConcertBars> order {};
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return distanceFromRecordedRange(bars[a].rootNote) < distanceFromRecordedRange(bars[b].rootNote);
    });

    for (const auto i : order)
    {
        if (stopping.load())
            return;
        if (! claimed[i].exchange(true))
            make(i);
    }
}

void ConcertBank::make(std::size_t index)
{
    made[index] = makeConcertBar(concertBars()[index]);
    // Released: a voice that sees the pointer sees the whole buffer behind it.
    ready[index].store(&made[index], std::memory_order_release);
    if (barsLeft.fetch_sub(1) == 1)
        complete.signal();
}

const SampleData& ConcertBank::makeNow(int concertNote)
{
    const auto index = static_cast<std::size_t>(std::clamp(concertNote, lowestConcertNote, highestConcertNote) - lowestConcertNote);
    if (! claimed[index].exchange(true))
        make(index);
    // Another thread may be making it: it is done within a fraction of a second.
    while (ready[index].load(std::memory_order_acquire) == nullptr)
        std::this_thread::yield();
    return *ready[index].load(std::memory_order_acquire);
}

const SampleData* ConcertBank::barFor(int midiNote) const noexcept
{
    // The nearest bar by the recorded bank's rule, over the concert range's notes.
    const auto& bars = concertBars();
    std::size_t nearest = 0;
    auto nearestDistance = std::abs(bars[0].rootNote - midiNote);
    for (std::size_t i = 1; i < bars.size(); ++i)
    {
        const auto distance = std::abs(bars[i].rootNote - midiNote);
        if (distance < nearestDistance) // strictly nearer, so ties keep the lower bar
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return ready[nearest].load(std::memory_order_acquire);
}

bool ConcertBank::isComplete() const noexcept
{
    return barsLeft.load() == 0;
}

bool ConcertBank::waitUntilComplete(int timeoutMilliseconds)
{
    if (isComplete())
        return true;
    startMaking();
    request();
    return complete.wait(timeoutMilliseconds);
}

std::size_t ConcertBank::bytesMade() const noexcept
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (ready[i].load(std::memory_order_acquire) == &made[i])
            bytes += static_cast<std::size_t>(made[i].buffer.getNumChannels() * made[i].buffer.getNumSamples()) * sizeof(float);
    return bytes;
}

std::shared_ptr<ConcertBank> acquireSharedConcertBank(const SampleBank& recorded)
{
    // As for the recordings' bank: a weak reference, so that the bank and its thread live exactly
    // as long as some instrument holds them.
    static std::mutex buildLock;
    static std::weak_ptr<ConcertBank> current;

    const std::lock_guard<std::mutex> lock(buildLock);
    if (auto bank = current.lock())
        return bank;

    auto bank = std::make_shared<ConcertBank>(recorded);
    current = bank;
    return bank;
}
} // namespace lumenharp
