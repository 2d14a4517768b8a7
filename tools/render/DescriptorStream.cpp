/*
 * Passes each write straight to the descriptor, unbuffered, and keeps the first failure: from then
 * on writes and seeks are refused before they reach the descriptor.
 */
#include "DescriptorStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace lumenharp::render
{
bool writeWhole(int descriptor, const void* data, size_t numberOfBytes)
{
    const auto* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < numberOfBytes;)
    {
        // May take only part of the data: after 4096 of 10000 bytes, the next call asks for the
        // 5904 left.
        const auto written = ::write(descriptor, bytes + done, numberOfBytes - done);
        if (written < 0)
        {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

DescriptorStream::DescriptorStream(int fileDescriptor) : descriptor(fileDescriptor) {}

bool DescriptorStream::write(const void* data, size_t numberOfBytes)
{
    if (status.failed())
        return false;
    if (! writeWhole(descriptor, data, numberOfBytes))
    {
        noteFailure();
        return false;
    }
    position += static_cast<juce::int64>(numberOfBytes);
    return true;
}

bool DescriptorStream::setPosition(juce::int64 newPosition)
{
    if (status.failed())
        return false;
    // A pipe cannot seek, so trying it there fails the stream for good.
    if (::lseek(descriptor, static_cast<off_t>(newPosition), SEEK_SET) < 0)
    {
        noteFailure();
        return false;
    }
    position = newPosition;
    return true;
}

// Must directly follow the failed call, before anything else can change errno.
void DescriptorStream::noteFailure()
{
    status = juce::Result::fail(juce::String::fromUTF8(std::strerror(errno)));
}
} // namespace lumenharp::render
