#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a Scala text, as both of its file kinds are read: one entry per line, comments
// (lines that begin with '!') left out, each with its line number for messages.
namespace lumenharp::tuning
{
struct TextLine
{
    int number; // 1 for the file's first line
    std::string_view text; // without its line ending
};

// The text as a scale or mapping is kept: UTF-8 as given, or, when it is not valid UTF-8, read as
// Latin-1 (as older files from the Scala archive are written) and turned into UTF-8. Nothing when
// the text is longer than a scale ever is, or holds a zero byte or a control character other than
// a tab or a line ending: such a file is not a text. `problem` then says which.
std::optional<std::string> normalisedText(std::string_view text, std::string& problem);

// The non-comment lines of a normalised text.
std::vector<TextLine> significantLines(std::string_view text);

// The line without the spaces and tabs around it.
std::string_view trimmed(std::string_view text);

// The line's first word, up to a space or tab: Scala ignores what follows a value on its line.
std::string_view firstWord(std::string_view text);

// A whole word as a non-negative decimal integer, nothing otherwise (a sign, other characters, or
// a number beyond `largest`).
std::optional<long long> wholeNumber(std::string_view word, long long largest);

// A whole word as a decimal number (Scala's cents and frequencies: "100.0", "-5.", ".5", "440"),
// nothing for anything else or for a number that is not finite.
std::optional<double> decimalNumber(std::string_view word);
} // namespace lumenharp::tuning
