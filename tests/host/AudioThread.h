#pragma once

#include "tests/host/HostCallback.h"

#include <atomic>
#include <thread>

namespace lumenharp::host
{
// A host's audio thread: processes the instance block after block, striking and releasing notes
// as it goes, until it is stopped, while the test's own thread acts as the host's message thread.
class AudioThread
{
public:
    AudioThread(juce::AudioPluginInstance& instance, int blockSize);
    ~AudioThread();
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    // Returns once the audio thread has processed at least one more block: lets the caller
    // interleave its work with the audio.
    void waitForNextBlock() const;

    // Stops the thread and returns the check of everything it rendered.
    OutputCheck stop();

private:
    void run();

    HostCallback callback;
    const int blockSize;
    std::atomic<bool> keepRunning { true };
    std::atomic<long> blocksProcessed { 0 };
    std::atomic<bool> finished { false }; // set as the thread's last act
    std::thread thread;
};
} // namespace lumenharp::host
