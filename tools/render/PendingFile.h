#pragma once

#include "DescriptorStream.h"

#include <juce_core/juce_core.h>

#include <memory>

// A file that appears at its path only once it is complete. It is written as a temporary file
// beside the target that has no name at all where the file system allows it (so even a killed
// run leaves nothing), or else a short hidden name that is removed on any failure; it is moved
// over the target at the end, so a failed or interrupted run leaves whatever was at the path
// before. A file it replaces keeps its permissions; being a new file, it no longer shares
// content with other hard links to the old one. A symbolic link at the path is followed and
// its target replaced; the link stays. A path that names no plain file (a device such as
// /dev/null, a named pipe), and standard output, are never replaced: the finished file is
// written into them, so they too see nothing of a failed run.
namespace lumenharp::render
{
class PendingFile
{
public:
    // Checks the target can be written (its folder exists, its name fits the file system, it
    // is not a folder itself) and opens the temporary file. `kind` names the file in messages
    // ("WAV file", "state file"). With toStandardOutput the target is ignored, and standard
    // output must be open for writing. Throws RenderFailure.
    PendingFile(const juce::File& target, const juce::String& kind, bool toStandardOutput = false);

    // Removes the temporary file if it was never moved into place.
    ~PendingFile();

    // A stream into the temporary file, for a writer that wants to own it. Only once.
    std::unique_ptr<DescriptorStream> takeStream();

    // Writes the whole block through the stream.
    void writeAll(const juce::MemoryBlock& data);

    // Publishing, in the order publishTogether() takes the steps: the finished file is written
    // into a device, pipe or standard output (which cannot be undone, so it comes first), or
    // given its hidden name in the target's folder; then it replaces the target.
    bool writesIntoAStream() const { return destination != Destination::replaceFile; }
    juce::int64 finishedSize() const;
    void openDestination();
    void deliver();
    void replaceTarget();

    // For messages after a stop: what has reached a stream so far ("65536 bytes of the WAV file
    // had gone to standard output"), empty when nothing has.
    juce::String whatWasDelivered() const;
    juce::String kindOfFile() const { return kind; }

    [[noreturn]] void fail(const juce::String& problem) const;

private:
    enum class Destination
    {
        replaceFile,
        writeInto,
        standardOutput
    };

    void openTemporaryBeside();
    void openTemporaryInTemporaryFolder();
    void nameTemporary();
    void copyInto(int descriptor);
    juce::String whereTo() const;

    juce::File target;
    juce::String kind;
    Destination destination;
    int temporaryDescriptor = -1;
    juce::File temporaryName; // none while the temporary file has no name
    int destinationDescriptor = -1;
    juce::int64 bytesDelivered = 0;

    JUCE_DECLARE_NON_COPYABLE(PendingFile)
};
} // namespace lumenharp::render
