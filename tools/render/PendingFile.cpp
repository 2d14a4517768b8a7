#include "PendingFile.h"

#include "RenderError.h"

namespace lumenharp::render
{
namespace
{
RenderFailure failureFor(const juce::File& target, const juce::String& kind, const juce::String& problem)
{
    return RenderFailure(("cannot write " + kind + " '" + target.getFullPathName() + "': " + problem).toStdString());
}

juce::File checkedTarget(const juce::File& target, const juce::String& kind)
{
    // Moving a file over an empty folder would quietly remove the folder.
    if (target.isDirectory())
        throw failureFor(target, kind, "it is a folder");

    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory())
        throw failureFor(target, kind, "its folder does not exist");

    return target;
}

juce::String reason(const juce::Result& status, const juce::String& fallback)
{
    return status.failed() && status.getErrorMessage().isNotEmpty() ? status.getErrorMessage() : fallback;
}
} // namespace

PendingFile::PendingFile(const juce::File& targetFile, const juce::String& kindOfFile)
    : target(checkedTarget(targetFile, kindOfFile)),
      kind(kindOfFile),
      temporary(target, juce::TemporaryFile::useHiddenFile),
      stream(std::make_unique<juce::FileOutputStream>(temporary.getFile()))
{
    if (! stream->openedOk())
        fail(reason(stream->getStatus(), "the folder cannot be written to"));
}

std::unique_ptr<juce::FileOutputStream> PendingFile::takeStream()
{
    jassert(stream != nullptr);
    return std::move(stream);
}

void PendingFile::writeAndClose(const juce::MemoryBlock& data)
{
    const auto output = takeStream();
    const auto written = output->write(data.getData(), data.getSize());
    output->flush();
    if (! written || output->getStatus().failed())
        fail(reason(output->getStatus(), "writing failed"));
}

void PendingFile::moveIntoPlace()
{
    jassert(stream == nullptr);
    if (! temporary.overwriteTargetFileWithTemporary())
        fail("the finished file could not be moved into place");
}

void PendingFile::fail(const juce::String& problem) const
{
    throw failureFor(target, kind, problem);
}
} // namespace lumenharp::render
