#include "PendingFile.h"

#include "Interruption.h"
#include "RenderError.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
// The kernel's own limit on links followed in one path; a longer chain is a loop.
constexpr int mostLinksFollowed = 40;

// How long one wait for a reader of a named pipe lasts before the signals are looked at again.
constexpr int waitMilliseconds = 100;

// Bytes copied in one write into a device, a pipe or standard output.
constexpr size_t chunkBytes = 64 * 1024;

RenderFailure failureFor(const juce::File& target, const juce::String& kind, const juce::String& problem)
{
    return RenderFailure(("cannot write " + kind + " '" + target.getFullPathName() + "': " + problem).toStdString());
}

bool isSymbolicLink(const juce::File& file)
{
    struct stat status {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The file a chain of links ends at, which need not exist yet (as a shell's ">" would create it).
juce::File followLinks(const juce::File& path, const juce::String& kind)
{
    auto file = path;
    for (int hop = 0; isSymbolicLink(file); ++hop)
    {
        if (hop == mostLinksFollowed)
            throw failureFor(path, kind, "its symbolic links go round in a loop");

        char text[PATH_MAX] {};
        const auto length = ::readlink(file.getFullPathName().toRawUTF8(), text, sizeof(text) - 1);
        if (length <= 0)
            throw failureFor(path, kind, "its symbolic link cannot be read");

        // A relative link is taken from the folder the link is in.
        file = file.getParentDirectory().getChildFile(juce::String::fromUTF8(text, static_cast<int>(length)));
    }
    return file;
}

// True when something other than a plain file or a folder is at the path: a device or a pipe.
bool isSpecialFile(const juce::File& file)
{
    struct stat status {};
    return ::stat(file.getFullPathName().toRawUTF8(), &status) == 0 && ! S_ISREG(status.st_mode)
           && ! S_ISDIR(status.st_mode);
}

juce::String reason(const juce::Result& status, const juce::String& fallback)
{
    return status.failed() && status.getErrorMessage().isNotEmpty() ? status.getErrorMessage() : fallback;
}
} // namespace

PendingFile::PendingFile(const juce::File& targetFile, const juce::String& kindOfFile, bool toStandardOutput)
    : target(toStandardOutput ? juce::File() : followLinks(targetFile, kindOfFile)),
      kind(kindOfFile),
      destination(toStandardOutput ? Destination::standardOutput
                  : isSpecialFile(target) ? Destination::writeInto
                                          : Destination::replaceFile)
{
    if (destination == Destination::replaceFile)
    {
        // Moving a file over an empty folder would quietly remove the folder.
        if (target.isDirectory())
            fail("it is a folder");
        if (! target.getParentDirectory().isDirectory())
            fail("its folder does not exist");

        temporary = std::make_unique<juce::TemporaryFile>(target, juce::TemporaryFile::useHiddenFile);
    }
    else
    {
        // The whole file is made first, so a failed run writes nothing at all into the stream.
        temporary = std::make_unique<juce::TemporaryFile>();
    }

    stream = std::make_unique<juce::FileOutputStream>(temporary->getFile());
    if (! stream->openedOk())
        fail(reason(stream->getStatus(), destination == Destination::replaceFile
                                             ? "the folder cannot be written to"
                                             : "the temporary folder cannot be written to"));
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

    if (destination == Destination::standardOutput)
    {
        copyInto(STDOUT_FILENO);
        return;
    }

    if (destination == Destination::writeInto)
    {
        // A named pipe opens for writing only once a reader has it open; it is waited for in
        // short steps, so that a signal still stops the render.
        int descriptor = -1;
        for (;;)
        {
            stopIfInterrupted();
            descriptor = ::open(target.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0 || errno != ENXIO)
                break;
            juce::Thread::sleep(waitMilliseconds);
        }
        if (descriptor < 0)
            fail(juce::String("it cannot be opened (") + juce::String::fromUTF8(std::strerror(errno)) + ")");

        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        struct Closer
        {
            int descriptor;
            ~Closer() { ::close(descriptor); }
        } closer { descriptor };
        copyInto(descriptor);
        return;
    }

    if (! temporary->overwriteTargetFileWithTemporary())
        fail("the finished file could not be moved into place");
}

void PendingFile::copyInto(int descriptor) const
{
    juce::FileInputStream finished(temporary->getFile());
    if (! finished.openedOk())
        fail("the finished file could not be read back");

    std::vector<char> chunk(chunkBytes);
    for (;;)
    {
        const auto count = finished.read(chunk.data(), static_cast<int>(chunk.size()));
        if (count <= 0)
            return;

        for (int done = 0; done < count;)
        {
            const auto written = ::write(descriptor, chunk.data() + done, static_cast<size_t>(count - done));
            if (written < 0)
            {
                if (errno == EINTR)
                {
                    stopIfInterrupted();
                    continue;
                }
                fail(juce::String("writing failed (") + juce::String::fromUTF8(std::strerror(errno)) + ")");
            }
            done += static_cast<int>(written);
        }
    }
}

void PendingFile::fail(const juce::String& problem) const
{
    if (destination == Destination::standardOutput)
        throw RenderFailure(("cannot write " + kind + " to standard output: " + problem).toStdString());
    throw failureFor(target, kind, problem);
}
} // namespace lumenharp::render
