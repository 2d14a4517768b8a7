/*
 * Plays a looping phrase through a HostCallback on a thread of its own, sharing only atomics with
 * the controlling thread while it runs. The callback's output is read after the join, when nothing
 * writes to it any more.
 */
#include "tests/host/AudioThread.h"

#include "tests/support/Deadline.h"

namespace lumenharp::host
{
namespace
{
// A phrase over four bars, one firm strike every 16 blocks (a strike every 85 ms with blocks of
// 256 samples at 48 kHz), each released when the next one comes.
constexpr int phrase[] { 60, 67, 72, 79 };
constexpr long blocksPerNote = 16;
constexpr float velocity = 0.8f;
} // namespace

// The thread is the last member, so everything run() uses is initialised before it starts.
AudioThread::AudioThread(juce::AudioPluginInstance& instance, int blockSizeToUse)
    : callback(instance, blockSizeToUse), blockSize(blockSizeToUse), thread([this] { run(); })
{
}

AudioThread::~AudioThread()
{
    stop();
}

void AudioThread::run()
{
    const auto numNotes = static_cast<long>(std::size(phrase));
    for (long block = 0; keepRunning.load(); ++block)
    {
        if (block % blocksPerNote == 0)
        {
            // At block 64 the step is 4: phrase[3], 79, is released and phrase[0], 60, struck.
            // Step 0 has no earlier note to release.
            const auto step = block / blocksPerNote;
            if (step > 0)
                callback.noteOff(phrase[(step - 1) % numNotes]);
            callback.noteOn(phrase[step % numNotes], velocity);
        }
        callback.process(blockSize);
        blocksProcessed.fetch_add(1);
    }
    finished.store(true);
}

void AudioThread::waitForNextBlock() const
{
    const auto seen = blocksProcessed.load();
    if (! testing::waitUntil([&] { return blocksProcessed.load() != seen || ! keepRunning.load(); }))
        testing::failStuckThread("the host's audio thread stopped processing blocks");
}

OutputCheck AudioThread::stop()
{
    keepRunning.store(false);
    // Waiting for the flag first lets a stuck block be reported, where join alone would hang.
    if (! testing::waitUntil([this] { return finished.load(); }))
        testing::failStuckThread("the host's audio thread did not return from its block");
    // False on a second call, as when the destructor follows an explicit stop.
    if (thread.joinable())
        thread.join();
    return callback.output();
}
} // namespace lumenharp::host
