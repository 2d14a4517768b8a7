#include "PendingFile.h"

#include "FilePlace.h"
#include "Interruption.h"
#include "RenderError.h"
#include "StandardStreams.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>
#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
// How long one wait for a reader of a named pipe lasts before the signals are looked at again.
constexpr int waitMilliseconds = 100;

// Bytes copied in one write into a device, a pipe or standard output.
constexpr size_t chunkBytes = 64 * 1024;

// Read and write for everyone, less the umask: what a shell's ">" gives a new file.
constexpr mode_t newFileMode = 0666;
constexpr mode_t permissionBits = 0777; // set-user-ID and the like are not carried over

// A hidden temporary name, short whatever the target's name, so a target whose name is as long
// as the file system allows can still be written: ".lumenharp-" and twelve hex digits.
constexpr const char* temporaryPrefix = ".lumenharp-";
constexpr int temporaryNameDigits = 12;
constexpr int temporaryNameTries = 100;

RenderFailure failureFor(const juce::File& target, const juce::String& kind, const juce::String& problem)
{
    return RenderFailure(("cannot write " + kind + " '" + target.getFullPathName() + "': " + problem).toStdString());
}

juce::String systemReason()
{
    return juce::String::fromUTF8(std::strerror(errno));
}

// The file a chain of links ends at. A path that opens a device or a pipe is kept as given: the
// system follows its links when it is opened, including those under /proc that name a pipe
// rather than a path, such as /dev/stdout.
juce::File destinationOf(const juce::File& path, const juce::String& kind)
{
    if (isSpecialFile(path))
        return path;
    const auto end = followLinks(path);
    if (end.problem == LinkEnd::Problem::loop)
        throw failureFor(path, kind, "its symbolic links go round in a loop");
    if (end.problem == LinkEnd::Problem::unreadable)
        throw failureFor(path, kind, "its symbolic link cannot be read");
    return end.file;
}

// The old file's permissions when one is replaced, otherwise a new file's.
mode_t modeFor(const juce::File& target)
{
    struct stat status {};
    if (::stat(target.getFullPathName().toRawUTF8(), &status) == 0)
        return status.st_mode & permissionBits;
    // The umask can only be read by setting it; nothing else creates files meanwhile.
    const auto mask = ::umask(0);
    ::umask(mask);
    return newFileMode & ~mask;
}

bool nameFitsItsFolder(const juce::File& target)
{
    const auto longest = ::pathconf(target.getParentDirectory().getFullPathName().toRawUTF8(), _PC_NAME_MAX);
    return longest <= 0 || target.getFileName().getNumBytesAsUTF8() <= static_cast<size_t>(longest);
}

juce::File hiddenTemporaryIn(const juce::File& folder)
{
    return folder.getChildFile(temporaryPrefix
                               + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64())
                                     .paddedLeft('0', temporaryNameDigits)
                                     .getLastCharacters(temporaryNameDigits));
}

// The path through which a file with no name is given one later.
juce::String pathOfDescriptor(int descriptor)
{
    return "/proc/self/fd/" + juce::String(descriptor);
}

// A file with no name in the folder, where the file system can make one and where it can be
// named later.
int openUnnamed(const juce::File& folder)
{
    if (::access(pathOfDescriptor(STDERR_FILENO).toRawUTF8(), F_OK) != 0)
    {
        errno = ENOTSUP;
        return -1;
    }
    // The owner's alone until the file's own permissions are set.
    constexpr mode_t ownerOnly = 0600;
    return ::open(folder.getFullPathName().toRawUTF8(), O_TMPFILE | O_RDWR | O_CLOEXEC, ownerOnly);
}

// Otherwise a hidden name of the mkstemp kind.
int openNamed(const juce::File& folder, juce::File& name)
{
    auto pattern = folder.getChildFile(juce::String(temporaryPrefix) + "XXXXXX").getFullPathName().toStdString();
    const auto descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0)
        name = juce::File(juce::String::fromUTF8(pattern.c_str()));
    return descriptor;
}
} // namespace

PendingFile::PendingFile(const juce::File& targetFile, const juce::String& kindOfFile, bool toStandardOutput)
    : target(toStandardOutput ? juce::File() : destinationOf(targetFile, kindOfFile)),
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
        if (! nameFitsItsFolder(target))
            fail("its name is longer than the file system allows");
        openTemporaryBeside();
    }
    else
    {
        if (destination == Destination::standardOutput)
            if (const auto problem = standardOutputProblem())
                fail(*problem);
        // The whole file is made first, so a failed run writes nothing at all into the stream.
        openTemporaryInTemporaryFolder();
    }
}

PendingFile::~PendingFile()
{
    if (temporaryName != juce::File())
        ::unlink(temporaryName.getFullPathName().toRawUTF8());
    if (temporaryDescriptor >= 0)
        ::close(temporaryDescriptor);
    if (destination == Destination::writeInto && destinationDescriptor >= 0)
        ::close(destinationDescriptor);
}

void PendingFile::openTemporaryBeside()
{
    const auto folder = target.getParentDirectory();
    temporaryDescriptor = openUnnamed(folder);
    if (temporaryDescriptor < 0 && errno != EACCES && errno != EROFS && errno != ENOSPC && errno != EDQUOT)
        temporaryDescriptor = openNamed(folder, temporaryName);
    if (temporaryDescriptor < 0)
        fail("the folder cannot be written to (" + systemReason() + ")");
    ::fchmod(temporaryDescriptor, modeFor(target));
}

void PendingFile::openTemporaryInTemporaryFolder()
{
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory);
    temporaryDescriptor = openUnnamed(folder);
    if (temporaryDescriptor < 0)
    {
        // Read back through its descriptor only, so its name can go at once.
        temporaryDescriptor = openNamed(folder, temporaryName);
        if (temporaryDescriptor >= 0)
        {
            ::unlink(temporaryName.getFullPathName().toRawUTF8());
            temporaryName = juce::File();
        }
    }
    if (temporaryDescriptor < 0)
        fail("the temporary folder cannot be written to (" + systemReason() + ")");
}

std::unique_ptr<DescriptorStream> PendingFile::takeStream()
{
    return std::make_unique<DescriptorStream>(temporaryDescriptor);
}

void PendingFile::writeAll(const juce::MemoryBlock& data)
{
    DescriptorStream stream(temporaryDescriptor);
    if (! stream.write(data.getData(), data.getSize()))
        fail("writing failed: " + stream.getStatus().getErrorMessage());
}

juce::int64 PendingFile::finishedSize() const
{
    struct stat status {};
    return ::fstat(temporaryDescriptor, &status) == 0 ? static_cast<juce::int64>(status.st_size) : 0;
}

void PendingFile::openDestination()
{
    if (destination == Destination::standardOutput)
    {
        destinationDescriptor = STDOUT_FILENO;
        return;
    }
    if (destination != Destination::writeInto)
        return;

    // A named pipe opens for writing only once a reader has it open; it is waited for in short
    // steps, so that a signal still stops the render.
    for (;;)
    {
        stopIfInterrupted();
        destinationDescriptor = ::open(target.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (destinationDescriptor >= 0 || errno != ENXIO)
            break;
        juce::Thread::sleep(waitMilliseconds);
    }
    if (destinationDescriptor < 0)
        fail("it cannot be opened (" + systemReason() + ")");
    ::fcntl(destinationDescriptor, F_SETFL, ::fcntl(destinationDescriptor, F_GETFL) & ~O_NONBLOCK);
}

void PendingFile::deliver()
{
    if (writesIntoAStream())
    {
        copyInto(destinationDescriptor);
        return;
    }
    // On the disk before it takes the target's place, so that a crash or a power cut cannot
    // leave an empty file where the earlier one was. A file system that keeps nothing to sync
    // says so with EINVAL.
    if (::fsync(temporaryDescriptor) != 0 && errno != EINVAL)
        fail("the finished file could not be written to the disk (" + systemReason() + ")");
    if (temporaryName == juce::File())
        nameTemporary();
}

void PendingFile::nameTemporary()
{
    const auto folder = target.getParentDirectory();
    const auto unnamed = pathOfDescriptor(temporaryDescriptor);
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt)
    {
        const auto name = hiddenTemporaryIn(folder);
        if (::linkat(AT_FDCWD, unnamed.toRawUTF8(), AT_FDCWD, name.getFullPathName().toRawUTF8(), AT_SYMLINK_FOLLOW)
            == 0)
        {
            temporaryName = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail("the finished file could not be given a name in its folder (" + systemReason() + ")");
}

void PendingFile::replaceTarget()
{
    if (::rename(temporaryName.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        fail("the finished file could not be moved into place (" + systemReason() + ")");
    temporaryName = juce::File();

    // The move on the disk as well. The file is already whole under one name or the other, so
    // a folder that cannot be synced is no failure.
    const auto folder = ::open(target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
}

void PendingFile::copyInto(int descriptor)
{
    // A write into a full pipe would block until its reader takes more, and a signal need not
    // land on this thread to cut it short: so a pipe is waited on in short steps, and given no
    // more at a time than it takes at once when it has room.
    struct stat status {};
    const auto isPipe = ::fstat(descriptor, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
    const auto mostPerWrite = isPipe ? static_cast<size_t>(PIPE_BUF) : chunkBytes;

    const auto size = finishedSize();
    std::vector<char> chunk(chunkBytes);
    while (bytesDelivered < size)
    {
        const auto count = ::pread(temporaryDescriptor, chunk.data(), chunk.size(), static_cast<off_t>(bytesDelivered));
        if (count <= 0)
            fail("the finished file could not be read back");

        for (ssize_t done = 0; done < count;)
        {
            stopIfInterrupted();
            if (isPipe)
            {
                pollfd request { descriptor, POLLOUT, 0 };
                if (::poll(&request, 1, waitMilliseconds) <= 0)
                    continue;
            }

            const auto piece = std::min(static_cast<size_t>(count - done), mostPerWrite);
            const auto written = ::write(descriptor, chunk.data() + done, piece);
            if (written < 0)
            {
                const auto error = errno;
                if (error == EINTR || error == EAGAIN)
                    continue;
                const auto reasonGiven = systemReason();
                const auto sent = bytesDelivered == 0 ? juce::String() : " after " + juce::String(bytesDelivered) + " bytes";
                if (error == EPIPE)
                    fail("its reader closed it" + sent + " (broken pipe)");
                fail("writing failed" + sent + " (" + reasonGiven + ")");
            }
            done += written;
            bytesDelivered += written;
        }
    }
}

juce::String PendingFile::whereTo() const
{
    return destination == Destination::standardOutput ? juce::String("standard output")
                                                      : "'" + target.getFullPathName() + "'";
}

juce::String PendingFile::whatWasDelivered() const
{
    if (bytesDelivered == 0)
        return {};
    const auto whole = bytesDelivered == finishedSize();
    return (whole ? "all " : "") + juce::String(bytesDelivered) + " bytes of the " + kind + " had gone to " + whereTo();
}

void PendingFile::fail(const juce::String& problem) const
{
    if (destination == Destination::standardOutput)
        throw RenderFailure(("cannot write " + kind + " to standard output: " + problem).toStdString());
    throw failureFor(target, kind, problem);
}
} // namespace lumenharp::render
