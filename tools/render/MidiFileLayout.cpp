#include "MidiFileLayout.h"

#include <algorithm>

namespace lumenharp::render
{
namespace
{
// The header chunk's own fields: file type, number of tracks and time format, 16 bits each.
constexpr juce::uint32 headerFieldBytes = 6;

// A RIFF "RMID" wrapper holds the file a few words in; this many words are looked through.
constexpr int wordsSearchedInsideRiff = 8;

constexpr int highestFileType = 2;

// Where the header's three big-endian 16-bit fields lie.
constexpr size_t fileTypeOffset = 0;
constexpr size_t trackCountOffset = 2;
constexpr size_t timeFormatOffset = 4;

class ByteReader
{
public:
    explicit ByteReader(const juce::MemoryBlock& block)
        : next(static_cast<const juce::uint8*>(block.getData())), remaining(block.getSize())
    {
    }

    std::optional<juce::uint32> word()
    {
        if (remaining < sizeof(juce::uint32))
            return std::nullopt;
        const auto value = juce::ByteOrder::bigEndianInt(next);
        skip(sizeof(juce::uint32));
        return value;
    }

    juce::uint16 shortAt(size_t offset) const { return juce::ByteOrder::bigEndianShort(next + offset); }

    bool has(size_t bytes) const { return remaining >= bytes; }
    const juce::uint8* position() const { return next; }

    void skip(size_t bytes)
    {
        next += bytes;
        remaining -= bytes;
    }

private:
    const juce::uint8* next;
    size_t remaining;
};

bool isChunk(juce::uint32 word, const char* type)
{
    return word == juce::ByteOrder::bigEndianInt(type);
}

// Leaves the reader just after "MThd", which may sit inside a RIFF wrapper.
bool findHeader(ByteReader& reader)
{
    const auto first = reader.word();
    if (! first)
        return false;
    if (isChunk(*first, "MThd"))
        return true;
    if (! isChunk(*first, "RIFF"))
        return false;
    for (int word = 0; word < wordsSearchedInsideRiff; ++word)
    {
        const auto next = reader.word();
        if (! next)
            return false;
        if (isChunk(*next, "MThd"))
            return true;
    }
    return false;
}
} // namespace

std::optional<MidiFileLayout> readMidiFileLayout(const juce::MemoryBlock& bytes)
{
    ByteReader reader(bytes);
    if (! findHeader(reader))
        return std::nullopt;

    // A length below six still has the three fields after it: that is how such files are laid
    // out in practice, the length merely being wrong.
    const auto headerLength = reader.word();
    if (! headerLength)
        return std::nullopt;
    const auto headerBytes = std::max(*headerLength, headerFieldBytes);
    if (! reader.has(headerBytes))
        return std::nullopt;

    MidiFileLayout layout;
    layout.fileType = reader.shortAt(fileTypeOffset);
    const auto trackCount = static_cast<int>(reader.shortAt(trackCountOffset));
    layout.timeFormat = static_cast<short>(reader.shortAt(timeFormatOffset));
    reader.skip(headerBytes);

    if (layout.fileType > highestFileType || (layout.fileType == 0 && trackCount != 1) || layout.timeFormat == 0)
        return std::nullopt;

    layout.tracks.reserve(static_cast<size_t>(trackCount));
    while (static_cast<int>(layout.tracks.size()) < trackCount)
    {
        const auto type = reader.word();
        const auto length = reader.word();
        if (! type || ! length || ! reader.has(*length))
            return std::nullopt;

        if (isChunk(*type, "MTrk"))
            layout.tracks.push_back({ reader.position(), static_cast<int>(*length) });
        reader.skip(*length);
    }
    // Whatever follows the last track is not part of the music.
    return layout;
}
} // namespace lumenharp::render
