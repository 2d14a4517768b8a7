#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A file that appears at its path only once it is complete. It is written as a hidden
// temporary file beside the target and moved over the target at the end, so a failed or
// interrupted run leaves whatever was at the path before, and never a half-written file.
// A symbolic link at the path is followed and its target replaced; the link stays. A path that
// names no plain file (a device such as /dev/null, a named pipe), and standard output, are
// never replaced: the finished file is written into them, so they too see nothing of a failed run.
namespace lumenharp::render
{
class PendingFile
{
public:
    // Checks the target can be written (its folder exists and it is not a folder itself) and
    // opens the temporary file. `kind` names the file in messages ("WAV file", "state file").
    // With toStandardOutput the target is ignored. Throws RenderFailure.
    PendingFile(const juce::File& target, const juce::String& kind, bool toStandardOutput = false);

    // Deletes the temporary file if it was never moved into place.
    ~PendingFile() = default;

    // The temporary file's stream, for a writer that wants to own it. Only once.
    std::unique_ptr<juce::FileOutputStream> takeStream();

    // Writes the whole block through the stream and closes it.
    void writeAndClose(const juce::MemoryBlock& data);

    // Moves the finished temporary file over the target, or writes it into the device, pipe or
    // standard output; its stream must be closed by now.
    void moveIntoPlace();

    [[noreturn]] void fail(const juce::String& problem) const;

private:
    enum class Destination
    {
        replaceFile,
        writeInto,
        standardOutput
    };

    void copyInto(int descriptor) const;

    juce::File target;
    juce::String kind;
    Destination destination;
    std::unique_ptr<juce::TemporaryFile> temporary;
    std::unique_ptr<juce::FileOutputStream> stream;

    JUCE_DECLARE_NON_COPYABLE(PendingFile)
};
} // namespace lumenharp::render
