#pragma once

#include <juce_core/juce_core.h>

// An output stream over a file descriptor it does not own: the WAV writer owns and deletes its
// stream when it is done, while the pending file keeps the descriptor, which may be the only
// way to reach a file that has no name yet.
namespace lumenharp::render
{
class DescriptorStream : public juce::OutputStream
{
public:
    explicit DescriptorStream(int descriptor);

    bool write(const void* data, size_t numberOfBytes) override;
    bool setPosition(juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    void flush() override {}

    // Failed once any write or seek has failed, with the system's reason.
    const juce::Result& getStatus() const { return status; }

private:
    void noteFailure();

    int descriptor;
    juce::int64 position = 0;
    juce::Result status = juce::Result::ok();
};

// Writes every byte or gives the system's reason; false on failure, errno set.
bool writeWhole(int descriptor, const void* data, size_t numberOfBytes);
} // namespace lumenharp::render
