#include "BoundedInput.h"

#include "Interruption.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
// How long one wait for input lasts before the signals are looked at again: well inside the
// second within which a stop request must be honoured.
constexpr int waitMilliseconds = 100;

// Bytes asked for in one read.
constexpr size_t chunkBytes = 64 * 1024;

class Descriptor
{
public:
    explicit Descriptor(int fileDescriptor) : descriptor(fileDescriptor) {}
    ~Descriptor()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    int get() const { return descriptor; }

private:
    const int descriptor;
    JUCE_DECLARE_NON_COPYABLE(Descriptor)
};

// Waits until the input has bytes or has ended; false on an error.
bool waitForInput(int descriptor)
{
    for (;;)
    {
        stopIfInterrupted();
        pollfd request { descriptor, POLLIN, 0 };
        const auto ready = ::poll(&request, 1, waitMilliseconds);
        if (ready > 0)
            return (request.revents & (POLLIN | POLLHUP)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}
} // namespace

InputBytes readBoundedInput(const juce::File& file, size_t largestBytes)
{
    const auto path = file.getFullPathName();

    struct stat status {};
    if (::stat(path.toRawUTF8(), &status) != 0)
        return { errno == ENOENT || errno == ENOTDIR ? InputProblem::missing : InputProblem::unreadable, {} };
    if (S_ISDIR(status.st_mode))
        return { InputProblem::folder, {} };
    if (S_ISREG(status.st_mode) && static_cast<juce::uint64>(status.st_size) > largestBytes)
        return { InputProblem::tooLarge, {} };

    // Without O_NONBLOCK, opening a pipe waits for a writer with no way to look at the signals.
    const Descriptor input(::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (input.get() < 0)
        return { InputProblem::unreadable, {} };

    InputBytes result;
    std::vector<char> chunk(chunkBytes);

    for (;;)
    {
        if (! waitForInput(input.get()))
            return { InputProblem::unreadable, {} };

        const auto count = ::read(input.get(), chunk.data(), chunk.size());
        if (count == 0)
            return result;
        if (count < 0)
        {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return { InputProblem::unreadable, {} };
        }

        result.bytes.append(chunk.data(), static_cast<size_t>(count));
        if (result.bytes.getSize() > largestBytes)
            return { InputProblem::tooLarge, {} };
    }
}
} // namespace lumenharp::render
