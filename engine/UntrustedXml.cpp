#include "engine/UntrustedXml.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lumenharp::untrustedxml
{
namespace
{
// The framework's block header: the characters "VC2!" read as one little-endian integer, then
// the text's length.
constexpr juce::uint32 stateMagic = 0x21324356;
constexpr int headerBytes = 8;
constexpr int lengthOffset = 4;

class Scanner
{
public:
    Scanner(const char* utf8, size_t numBytes) : position(utf8), end(utf8 + numBytes) {}

    Shape run()
    {
        int level = 0;

        while (position < end && shape.deepestLevel <= deepestNesting && ! shape.hasDocumentType
               && ! shape.hasInnerInstruction)
        {
            if (*position != '<')
            {
                ++position;
                continue;
            }

            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<![CDATA["))
                skipPast("]]>");
            else if (startsWith("<!"))
                shape.hasDocumentType = true; // a document type or a declaration inside one
            else if (startsWith("<?"))
            {
                shape.hasInnerInstruction = level > 0;
                skipPast("?>");
            }
            else if (startsWith("</"))
            {
                skipPast(">");
                level = juce::jmax(0, level - 1);
            }
            else if (readOpeningTag())
                shape.deepestLevel = juce::jmax(shape.deepestLevel, ++level);
        }

        return shape;
    }

private:
    bool startsWith(const char* text) const
    {
        const auto length = std::strlen(text);
        return static_cast<size_t>(end - position) >= length && std::memcmp(position, text, length) == 0;
    }

    void skipPast(const char* text)
    {
        const auto length = std::strlen(text);
        for (; position < end; ++position)
            if (startsWith(text))
            {
                position += length;
                return;
            }
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // From '<' past the tag's '>'. A quoted attribute value is skipped whole, as the parser reads
    // it, so a '>' or "/>" inside one closes nothing. True when the tag opens a level (it does
    // not end in "/>").
    bool readOpeningTag()
    {
        ++position;
        char previous = 0;

        while (position < end)
        {
            const auto c = *position++;

            if (c == '>')
                return previous != '/';

            if (c == '=')
            {
                while (position < end && isSpace(*position))
                    ++position;

                if (position < end && (*position == '"' || *position == '\''))
                {
                    const auto quote = *position++;
                    while (position < end && *position != quote)
                        ++position;
                    ++position;
                }
                previous = 0;
                continue;
            }

            previous = c;
        }

        // An unclosed tag at the end of the text: the parser fails on it, but count it anyway.
        return true;
    }

    const char* position;
    const char* const end;
    Shape shape;
};
} // namespace

Shape scan(const char* utf8, size_t numBytes)
{
    return Scanner(utf8, numBytes).run();
}

bool isSafeToParse(const char* utf8, size_t numBytes)
{
    // The parser decodes a broken UTF-8 sequence by its lead byte alone, and one near the end of
    // the text reads past it; such text is no well-formed XML anyway.
    if (numBytes > static_cast<size_t>(std::numeric_limits<int>::max())
        || ! juce::CharPointer_UTF8::isValidString(utf8, static_cast<int>(numBytes)))
        return false;

    const auto shape = scan(utf8, numBytes);
    return ! shape.hasDocumentType && ! shape.hasInnerInstruction && shape.deepestLevel <= deepestNesting;
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    if (! isSafeToParse(utf8, text.getNumBytesAsUTF8()))
        return {};

    return juce::XmlDocument::parse(text);
}

std::unique_ptr<juce::XmlElement> parseUtf8(const char* bytes, size_t numBytes)
{
    const auto textBytes = static_cast<size_t>(std::find(bytes, bytes + numBytes, '\0') - bytes);
    if (! isSafeToParse(bytes, textBytes))
        return {};

    return parse(juce::String::fromUTF8(bytes, static_cast<int>(textBytes)));
}

std::unique_ptr<juce::XmlElement> parseStateBlock(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerBytes)
        return {};

    const auto* bytes = static_cast<const char*>(data);
    if (static_cast<juce::uint32>(juce::ByteOrder::littleEndianInt(bytes)) != stateMagic)
        return {};

    const auto textLength = static_cast<int>(juce::ByteOrder::littleEndianInt(bytes + lengthOffset));
    if (textLength <= 0)
        return {};

    const auto availableBytes = static_cast<size_t>(juce::jmin(sizeInBytes - headerBytes, textLength));
    return parseUtf8(bytes + headerBytes, availableBytes);
}
} // namespace lumenharp::untrustedxml
