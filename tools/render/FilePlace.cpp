#include "FilePlace.h"

#include <climits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumenharp::render
{
namespace
{
// The kernel's own limit on links followed in one path; a longer chain is a loop.
constexpr int mostLinksFollowed = 40;

bool isSymbolicLink(const juce::File& file)
{
    struct stat status {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool statusOf(const juce::File& path, struct stat& status)
{
    return ::stat(path.getFullPathName().toRawUTF8(), &status) == 0;
}

bool sameInode(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The kind of file standard output is, when the path opens that very file, pipe or device.
std::optional<mode_t> standardOutputKindAt(const juce::File& path)
{
    struct stat output {};
    struct stat file {};
    if (::fstat(STDOUT_FILENO, &output) != 0 || ! statusOf(path, file) || ! sameInode(output, file))
        return std::nullopt;
    return output.st_mode;
}
} // namespace

LinkEnd followLinks(const juce::File& path)
{
    auto file = path;
    for (int hop = 0; isSymbolicLink(file); ++hop)
    {
        if (hop == mostLinksFollowed)
            return { path, LinkEnd::Problem::loop };

        char text[PATH_MAX] {};
        const auto length = ::readlink(file.getFullPathName().toRawUTF8(), text, sizeof(text) - 1);
        if (length <= 0)
            return { path, LinkEnd::Problem::unreadable };

        // A relative link is taken from the folder the link is in.
        file = file.getParentDirectory().getChildFile(juce::String::fromUTF8(text, static_cast<int>(length)));
    }
    return { file };
}

bool isSpecialFile(const juce::File& path)
{
    struct stat status {};
    return statusOf(path, status) && ! S_ISREG(status.st_mode) && ! S_ISDIR(status.st_mode);
}

bool leadToTheSamePlace(const juce::File& first, const juce::File& second)
{
    struct stat firstStatus {};
    struct stat secondStatus {};
    const auto firstExists = statusOf(first, firstStatus);
    const auto secondExists = statusOf(second, secondStatus);
    if (firstExists || secondExists)
        return firstExists && secondExists && S_ISREG(firstStatus.st_mode) && sameInode(firstStatus, secondStatus);

    // Neither file is there yet: each would be made where its links end.
    const auto firstEnd = followLinks(first).file;
    const auto secondEnd = followLinks(second).file;
    if (firstEnd.getFileName() != secondEnd.getFileName())
        return false;
    struct stat firstFolder {};
    struct stat secondFolder {};
    if (statusOf(firstEnd.getParentDirectory(), firstFolder) && statusOf(secondEnd.getParentDirectory(), secondFolder))
        return sameInode(firstFolder, secondFolder);
    return firstEnd == secondEnd;
}

bool standardOutputGoesTo(const juce::File& path)
{
    const auto kind = standardOutputKindAt(path);
    return kind && S_ISREG(*kind);
}

bool opensStandardOutput(const juce::File& path)
{
    const auto kind = standardOutputKindAt(path);
    return kind && (S_ISREG(*kind) || S_ISFIFO(*kind) || S_ISSOCK(*kind));
}
} // namespace lumenharp::render
