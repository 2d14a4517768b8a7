#include "voice/SharedSampleBank.h"

#include <mutex>

namespace lumenharp
{
std::shared_ptr<const SampleBank> acquireSharedSampleBank()
{
    // Only a weak reference here, so that the bank lives exactly as long as some instrument
    // holds it. The lock is taken only while an instrument is built, never on the audio thread.
    static std::mutex buildLock;
    static std::weak_ptr<const SampleBank> current;

    const std::lock_guard<std::mutex> lock(buildLock);
    if (auto bank = current.lock())
        return bank;

    auto bank = std::make_shared<const SampleBank>();
    current = bank;
    return bank;
}

std::shared_ptr<BarTakes> acquireSharedBarTakes()
{
    static std::mutex buildLock;
    static std::weak_ptr<BarTakes> current;

    const std::lock_guard<std::mutex> lock(buildLock);
    if (auto takes = current.lock())
        return takes;

    auto takes = std::make_shared<BarTakes>();
    current = takes;
    return takes;
}
} // namespace lumenharp
