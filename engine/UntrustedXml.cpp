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

// Walks the text as the parser does, only without building anything: tags are read with the
// parser's own rules, so a quoted value is skipped exactly where the parser reads one, and
// wherever the parser would give up on a tag and carry on reading text, so does the scan. Where
// the two could differ, the scan counts a level the parser might not open, never the reverse.
class Scanner
{
public:
    Scanner(const char* utf8, size_t numBytes) : position(utf8), end(utf8 + numBytes) {}

    Shape run()
    {
        while (position < end && shape.deepestLevel <= deepestNesting && ! shape.hasDocumentType
               && ! shape.hasInnerInstruction)
        {
            if (*position != '<')
            {
                ++position;
                continue;
            }

            if (startsWith("<!--"))
                skipOver("<!--", "-->");
            else if (startsWith("<![CDATA["))
                skipOver("<![CDATA[", "]]>");
            else if (startsWith("<!"))
                shape.hasDocumentType = true; // a document type or a declaration inside one
            else if (startsWith("<?"))
                skipInstruction();
            else if (startsWith("</"))
            {
                skipPast(">");
                level = juce::jmax(0, level - 1);
            }
            else
            {
                seenElement = true;
                if (readTag())
                    shape.deepestLevel = juce::jmax(shape.deepestLevel, ++level);
            }
        }

        return shape;
    }

private:
    bool startsWith(const char* text) const
    {
        const auto length = std::strlen(text);
        return static_cast<size_t>(end - position) >= length && std::memcmp(position, text, length) == 0;
    }

    // Past an opener and then past its closer, looked for only after the opener as the parser
    // does: "<!-->" opens a comment, it does not close one.
    void skipOver(const char* opener, const char* closer)
    {
        position += std::strlen(opener);
        skipPast(closer);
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

    // The parser skips instructions between elements, but one inside an element followed by
    // text makes it loop for ever; only those before the first element (the declaration) pass.
    void skipInstruction()
    {
        shape.hasInnerInstruction = shape.hasInnerInstruction || seenElement;
        skipOver("<?", "?>");
    }

    // The character at the scan's position and its length in bytes. A sequence cut off by the
    // end, or broken, reads as one byte that is neither space nor part of a name.
    struct Character
    {
        juce::juce_wchar code;
        int bytes;
    };

    Character current() const
    {
        const auto lead = static_cast<unsigned char>(*position);
        if (lead < 0x80)
            return { lead, 1 };

        // 0b110xxxxx opens two bytes, 0b1110xxxx three, 0b11110xxx four.
        const int bytes = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        constexpr juce::juce_wchar unreadable = 0xfffd;
        if (bytes == 1 || end - position < bytes)
            return { unreadable, 1 };

        return { *juce::CharPointer_UTF8(position), bytes };
    }

    // White space as the parser's own test has it: the platform's, which takes in the vertical
    // tab, the form feed and the wide spaces of other scripts, not only ' ', tab and the line ends.
    // A tag the parser reads across such a space must be counted here too.
    static bool isSpace(juce::juce_wchar c) { return juce::CharacterFunctions::isWhitespace(c); }

    // The characters of the parser's names, by the parser's own rule: beyond ASCII, the
    // platform's letters and digits, asked of the same function, from 0xa0 on (the parser's table
    // of characters below that takes none beyond ASCII). Where the parser meets any other
    // character in a name it gives up on the tag and reads on as text, so a scan that took more
    // characters for names would skip a quoted value the parser reads as text, with whatever tags
    // and instructions it holds.
    static bool isNameCharacter(juce::juce_wchar c)
    {
        constexpr juce::juce_wchar firstAskedOfThePlatform = 0xa0;
        if (c >= 0x80)
            return c >= firstAskedOfThePlatform && juce::CharacterFunctions::isLetterOrDigit(c);

        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';
    }

    bool atSpace() const { return position < end && isSpace(current().code); }
    bool atNameCharacter() const { return position < end && isNameCharacter(current().code); }
    void advance() { position += current().bytes; }

    // White space as the parser skips it inside a tag: comments and instructions included.
    void skipSpace()
    {
        for (;;)
        {
            while (atSpace())
                advance();

            if (startsWith("<!--"))
                skipOver("<!--", "-->");
            else if (startsWith("<?"))
                skipInstruction();
            else
                return;
        }
    }

    void skipName()
    {
        while (atNameCharacter())
            advance();
    }

    // From '<' to where the parser leaves the tag. True when the tag opens a level: it ends in
    // '>' after well-formed attributes. A tag the parser gives up on opens none, and the scan
    // goes on with what follows as text, as the parser does.
    bool readTag()
    {
        ++position;
        skipSpace();
        if (! atNameCharacter())
            return false;
        skipName();

        for (;;)
        {
            skipSpace();
            if (position >= end)
                return true; // cut off inside the tag: counted, to be safe
            if (startsWith("/>"))
            {
                position += 2;
                return false;
            }
            if (*position == '>')
            {
                ++position;
                return true;
            }
            if (! atNameCharacter())
                return false;

            skipName();
            skipSpace();
            // The parser takes the next character whatever it is, and gives up unless it is '='.
            if (position >= end || *position++ != '=')
                return false;
            skipSpace();
            if (position >= end || (*position != '"' && *position != '\''))
                return false;

            const auto quote = *position++;
            while (position < end && *position != quote)
                ++position;
            if (position < end)
                ++position;
        }
    }

    const char* position;
    const char* const end;
    Shape shape;
    int level = 0;
    bool seenElement = false;
};
// The parser reads what follows '&' by rules of its own that can run far from the '&': a
// hexadecimal reference ("&#x41;") one character past whatever ends its digits, past the end of
// the text when nothing does; a decimal one ("&#65;") over any twelve characters up to a ';', so
// "&#6<![CDATA[" eats the opener the scan skips by; a named one up to the next ';' anywhere,
// across quotes and tags. Any of those would let the parser read tags the scan never saw, so
// every '&' must be one of the five named characters, one to eight hexadecimal digits or one to
// twelve decimal digits closed by ';', or "&#" followed by neither digit nor 'x' (which the
// parser keeps as it stands). The framework writes none but these.
bool hasMisreadReference(const char* utf8, size_t numBytes)
{
    constexpr size_t mostHexDigits = 8;
    constexpr size_t mostDecimalDigits = 12;
    const auto* end = utf8 + numBytes;

    const auto startsWithIgnoringCase = [end](const char* at, const char* name)
    {
        const auto length = std::strlen(name);
        return static_cast<size_t>(end - at) >= length
               && juce::CharPointer_ASCII(name).compareIgnoreCaseUpTo(juce::CharPointer_UTF8(at), static_cast<int>(length))
                      == 0;
    };
    const auto isHexDigit = [](char c)
    { return juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(c)) >= 0; };
    const auto isDecimalDigit = [](char c) { return c >= '0' && c <= '9'; };

    // True when digits of the kind given, between one and most of them, end in ';'.
    const auto isClosedRun = [end](const char* digit, auto isDigit, size_t most)
    {
        const auto* first = digit;
        while (digit < end && isDigit(*digit))
            ++digit;
        const auto count = static_cast<size_t>(digit - first);
        return count > 0 && count <= most && digit < end && *digit == ';';
    };

    for (auto* at = utf8; at < end; ++at)
    {
        if (*at != '&')
            continue;

        const auto* next = at + 1;
        if (startsWithIgnoringCase(next, "amp;") || startsWithIgnoringCase(next, "quot;")
            || startsWithIgnoringCase(next, "apos;") || startsWithIgnoringCase(next, "lt;")
            || startsWithIgnoringCase(next, "gt;"))
            continue;

        if (next >= end || *next != '#')
            return true; // a named reference, or a '&' the parser would read past the end for one

        const auto* kind = next + 1;
        if (kind < end && (*kind == 'x' || *kind == 'X'))
        {
            if (! isClosedRun(kind + 1, isHexDigit, mostHexDigits))
                return true;
        }
        else if (kind < end && isDecimalDigit(*kind))
        {
            if (! isClosedRun(kind, isDecimalDigit, mostDecimalDigits))
                return true;
        }
        else if (kind >= end)
            return true;
    }
    return false;
}

// A character spelt in more bytes than it needs ("O" as C1 8F). The framework reads such a
// sequence as the character, but counts a text's bytes by the characters' shortest forms, so it
// writes a name holding one back cut short, and the next load refuses what the instrument had
// accepted. Such text is no well-formed UTF-8, which allows the shortest form alone.
bool hasOverlongSequence(const char* utf8, size_t numBytes)
{
    const auto* end = utf8 + numBytes;
    for (auto* at = utf8; at < end;)
    {
        const auto lead = static_cast<unsigned char>(*at);
        // 0b110xxxxx opens two bytes, 0b1110xxxx three, 0b11110xxx four.
        const int bytes = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        if (end - at < bytes
            || juce::CharPointer_UTF8::getBytesRequiredFor(*juce::CharPointer_UTF8(at)) != static_cast<size_t>(bytes))
            return true;
        at += bytes;
    }
    return false;
}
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
        || ! juce::CharPointer_UTF8::isValidString(utf8, static_cast<int>(numBytes))
        || hasOverlongSequence(utf8, numBytes))
        return false;

    if (hasMisreadReference(utf8, numBytes))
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
