/*
 * Turns the raw bytes of a Scala text into UTF-8, then cuts that into numbered lines, words and
 * numbers. normalisedText comes first and returns a string of its own; significantLines, trimmed
 * and firstWord hand out views into the text they are given, so that string must outlive them. The
 * number readers take a whole word or refuse it with an empty optional. No state is kept between
 * calls.
 */
#include "tuning/TextLines.h"

#include "tuning/TuningConstants.h"

#include <charconv>
#include <cmath>

namespace lumenharp::tuning
{
namespace
{
// The length of the UTF-8 sequence that starts at `index`, or 0 when it is not a valid sequence in
// its shortest form (nor a surrogate, nor beyond U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t index)
{
    // `index` must lie inside the text. The cast keeps bytes from 0x80 up from turning negative
    // where char is signed.
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80)
        return 1;

    std::size_t length = 0;
    // The smallest code that needs this many bytes: 0xC0 0xAF would decode to 0x2F, which is below
    // 0x80 and so refused.
    unsigned int lowest = 0;
    unsigned int code = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1Fu;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0Fu;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07u;
    }
    else
        return 0;

    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (index + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[index + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: 0xC3 0xA9 starts with 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        code = (code << 6) | (next & 0x3Fu);
    }
    constexpr unsigned int highestCode = 0x10FFFF;
    constexpr unsigned int firstSurrogate = 0xD800;
    constexpr unsigned int lastSurrogate = 0xDFFF;
    if (code < lowest || code > highestCode || (code >= firstSurrogate && code <= lastSurrogate))
        return 0;
    return length;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const auto length = utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8FromLatin1(std::string_view text)
{
    std::string converted;
    // A Latin-1 byte becomes two UTF-8 bytes at most, so the string never has to grow.
    converted.reserve(text.size() * 2);
    for (const auto c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            converted.push_back(c);
        else
        {
            // 0xE9 splits into its top two bits and its low six, giving 0xC3 0xA9.
            converted.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            converted.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return converted;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }
} // namespace

std::optional<std::string> normalisedText(std::string_view text, std::string& problem)
{
    if (text.size() > largestTextBytes)
    {
        problem = "is larger than " + std::to_string(largestTextBytes / 1024) + " KB, far more than any scale";
        return std::nullopt;
    }

    int line = 1;
    for (const auto c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        constexpr unsigned char firstPrintable = 0x20;
        constexpr unsigned char deleteCharacter = 0x7F;
        // Counting '\n' alone gives the same line numbers as significantLines.
        if (c == '\n')
            ++line;
        else if ((byte < firstPrintable && c != '\t' && c != '\r') || byte == deleteCharacter)
        {
            problem = "is not a text file (a control character on line " + std::to_string(line) + ")";
            return std::nullopt;
        }
    }

    // The choice is made for the whole text: a single invalid sequence has every byte from 0x80 up
    // read as Latin-1.
    if (isValidUtf8(text))
        return std::string(text);
    return utf8FromLatin1(text);
}

std::vector<TextLine> significantLines(std::string_view text)
{
    std::vector<TextLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        ++number;
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        auto line = text.substr(start, end - start);
        if (! line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A file's last line ending does not begin another line.
        const auto isEmptyLastLine = end == text.size() && line.empty() && start == text.size();
        if (! isEmptyLastLine && (line.empty() || line.front() != '!'))
            lines.push_back({ number, line });
        // On the last line `end` is the text's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return lines;
}

std::string_view trimmed(std::string_view text)
{
    while (! text.empty() && (isSpace(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (! text.empty() && (isSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view firstWord(std::string_view text)
{
    text = trimmed(text);
    std::size_t length = 0;
    // A '\r' inside the line does not end the word, as isSpace leaves it out; trimmed removes it
    // only at the ends.
    while (length < text.size() && ! isSpace(text[length]))
        ++length;
    return text.substr(0, length);
}

std::optional<long long> wholeNumber(std::string_view word, long long largest)
{
    // from_chars would accept a leading minus, so even "-0" has to be stopped here.
    if (word.empty() || word.front() < '0' || word.front() > '9')
        return std::nullopt;
    long long value = 0;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "12a" stops short of the word's end, and a number too big for long long sets the error.
    if (error != std::errc() || stop != word.data() + word.size() || value > largest)
        return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(std::string_view word)
{
    // from_chars takes no leading plus, so it is removed first.
    if (! word.empty() && word.front() == '+')
        word.remove_prefix(1);
    if (word.empty() || word.front() == '+')
        return std::nullopt;
    // Only digits, one point and a leading minus: from_chars would also take "inf", "nan" and
    // exponents, which no Scala file writes.
    for (std::size_t i = 0; i < word.size(); ++i)
    {
        const auto c = word[i];
        if (! ((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0)))
            return std::nullopt;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The character check lets "1.2.3" and "-" through; the first stops at its second point, the
    // second sets the error.
    if (error != std::errc() || stop != word.data() + word.size() || ! std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace lumenharp::tuning
