/*
 * Parses a keyboard mapping's text into a KeyboardMapping, or into one message that tells the user
 * what is wrong with it. The text is normalised and cut into lines; the first seven are taken by
 * position through HeaderLine, and the rest become the entries of the pattern. Reading stops at
 * the first problem. A non-empty error is the sole mark of failure, so the mapping beside it may
 * be half filled and must not be used.
 */
#include "tuning/KeyboardMapping.h"

#include "tuning/TextLines.h"

#include <array>
#include <optional>

namespace lumenharp::tuning
{
namespace
{
std::string onLine(int line) { return "line " + std::to_string(line) + ": "; }

// The header's seven lines, in the file's order, named as a user would look for them.
constexpr std::array<const char*, 7> headerNames {
    "the size of the map", "the first key to retune", "the last key to retune", "the middle key",
    "the reference key",   "the reference frequency", "the formal octave's degree",
};
// Indexes both the lines of the text and headerNames, so the three orders must agree.
// numHeaderLines stays last: it is the count of the header lines and the index of the first entry.
enum HeaderLine
{
    sizeLine,
    firstNoteLine,
    lastNoteLine,
    middleNoteLine,
    referenceNoteLine,
    referenceFrequencyLine,
    octaveDegreeLine,
    numHeaderLines
};

// On failure the message is written to error and nothing is returned, so a caller only has to
// return its reading. On success error is left alone, which keeps isMapping() true.
std::optional<int> keyNumber(const TextLine& line, const char* name, std::string& error)
{
    const auto word = firstWord(line.text);
    const auto key = wholeNumber(word, highestNote);
    if (! key)
        error = onLine(line.number) + std::string(name) + " should be a MIDI key from 0 to "
                + std::to_string(highestNote) + ", not '" + std::string(word) + "'";
    return key ? std::optional<int>(static_cast<int>(*key)) : std::nullopt;
}

// Works like keyNumber, but the caller sets the limit and the result stays a long long, the type
// of the mapping's size and degrees.
std::optional<long long> count(const TextLine& line, const char* name, long long largest, std::string& error)
{
    const auto word = firstWord(line.text);
    const auto value = wholeNumber(word, largest);
    if (! value)
        error = onLine(line.number) + std::string(name) + " should be a whole number from 0 to "
                + std::to_string(largest) + ", not '" + std::string(word) + "'";
    return value;
}
} // namespace

// The member initialisers are the default mapping: size 0 lays the degrees on consecutive keys,
// and fromFile stays false, so notePitches lets the pitches follow the instrument's reference
// pitch.
KeyboardMapping defaultKeyboardMapping() { return {}; }

KeyboardMappingReading readKeyboardMapping(std::string_view text)
{
    KeyboardMappingReading reading;
    auto& error = reading.error;
    auto& mapping = reading.mapping;
    mapping.fromFile = true;

    std::string problem;
    const auto normalised = normalisedText(text, problem);
    if (! normalised)
    {
        error = "the file " + problem;
        return reading;
    }

    const auto lines = significantLines(*normalised);
    // The number of lines found is also the index of the first one missing: with five lines,
    // headerNames[5] reports that the mapping ends before the reference frequency. Past this check
    // every header index below is in range.
    if (lines.size() < numHeaderLines)
    {
        error = "the mapping ends before " + std::string(headerNames[lines.size()]) + " (a mapping begins with "
                + std::to_string(static_cast<int>(numHeaderLines)) + " lines of numbers)";
        return reading;
    }

    const auto size = count(lines[sizeLine], headerNames[sizeLine], largestMappingSize, error);
    if (! size)
        return reading;
    mapping.size = *size;

    const auto first = keyNumber(lines[firstNoteLine], headerNames[firstNoteLine], error);
    if (! first)
        return reading;
    const auto last = keyNumber(lines[lastNoteLine], headerNames[lastNoteLine], error);
    if (! last)
        return reading;
    // Equal keys pass, and then a single key is retuned.
    if (*last < *first)
    {
        error = onLine(lines[lastNoteLine].number) + "the last key to retune (" + std::to_string(*last)
                + ") lies below the first (" + std::to_string(*first) + ")";
        return reading;
    }
    mapping.firstNote = *first;
    mapping.lastNote = *last;

    const auto middle = keyNumber(lines[middleNoteLine], headerNames[middleNoteLine], error);
    if (! middle)
        return reading;
    mapping.middleNote = *middle;
    const auto reference = keyNumber(lines[referenceNoteLine], headerNames[referenceNoteLine], error);
    if (! reference)
        return reading;
    mapping.referenceNote = *reference;

    const auto& frequencyLine = lines[referenceFrequencyLine];
    const auto frequencyWord = firstWord(frequencyLine.text);
    const auto frequency = decimalNumber(frequencyWord);
    if (! frequency || *frequency < lowestReferenceFrequency || *frequency > highestReferenceFrequency)
    {
        error = onLine(frequencyLine.number) + "the reference frequency should be a number of hertz from "
                + std::to_string(static_cast<int>(lowestReferenceFrequency)) + " to "
                + std::to_string(static_cast<int>(highestReferenceFrequency)) + ", not '" + std::string(frequencyWord)
                + "'";
        return reading;
    }
    mapping.referenceFrequency = *frequency;

    // The scale is not known here, so the degree is held only to the general limit. One beyond the
    // scale's own degrees still works, because centsOfDegree counts on past the period.
    const auto octave = count(lines[octaveDegreeLine], headerNames[octaveDegreeLine], mostScaleDegrees, error);
    if (! octave)
        return reading;
    mapping.octaveDegree = *octave;

    // The entries; a linear map (size 0) has none. Blank lines say nothing: a file's trailing
    // ones, or a gap left between groups of entries.
    for (auto i = static_cast<std::size_t>(numHeaderLines); i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const auto word = firstWord(line.text);
        if (word.empty())
            continue;
        // Tested before the entry is parsed, so a surplus 'x' is refused too, and with size 0 so
        // is the first entry of any kind.
        if (static_cast<long long>(mapping.degrees.size()) >= mapping.size)
        {
            error = onLine(line.number) + "more entries than the map's size of " + std::to_string(mapping.size);
            return reading;
        }
        if (word == "x" || word == "X")
        {
            mapping.degrees.push_back(unmappedKey);
            continue;
        }
        const auto degree = wholeNumber(word, mostScaleDegrees);
        if (! degree)
        {
            error = onLine(line.number) + "an entry should be a scale degree from 0 to " + std::to_string(mostScaleDegrees)
                    + " or x for a key that plays nothing, not '" + std::string(word) + "'";
            return reading;
        }
        mapping.degrees.push_back(*degree);
    }
    // Fewer entries than the size is no error. With size 12 and 10 entries, positions 10 and 11
    // have none, and centsOfKey treats their keys as unmapped.
    return reading;
}
} // namespace lumenharp::tuning
