/*
 * Reads a scale's text into cents above 1/1 and answers what any degree, however far up or down,
 * comes to in cents. readScale takes the description, the count and then that many pitches,
 * stopping at the first error. A scale it accepts has at least one degree, and centsOfDegree
 * relies on that.
 */
#include "tuning/ScalaScale.h"

#include "tuning/TextLines.h"
#include "tuning/TuningConstants.h"

#include <cmath>
#include <limits>
#include <optional>

namespace lumenharp::tuning
{
namespace
{
// A ratio's numerator and denominator: Scala writes them as whole numbers of any size within 32 bits.
constexpr long long largestRatioTerm = std::numeric_limits<unsigned int>::max();

std::string onLine(int line) { return "line " + std::to_string(line) + ": "; }

// One degree's pitch in cents, or the reason it is not one.
std::optional<double> pitchInCents(std::string_view word, int line, std::string& error)
{
    // Caught first, since an empty word would otherwise end in the vaguer message about ratios.
    if (word.empty())
    {
        error = onLine(line) + "a pitch is missing (a value in cents such as 701.955, or a ratio such as 3/2)";
        return std::nullopt;
    }

    // The point alone decides: "1200." is 1200 cents, while "1200" is the ratio 1200/1, over ten
    // octaves.
    if (word.find('.') != std::string_view::npos)
    {
        const auto cents = decimalNumber(word);
        if (! cents)
            error = onLine(line) + "'" + std::string(word) + "' is not a value in cents";
        return cents;
    }

    const auto slash = word.find('/');
    // Without a slash the length is npos, so the whole word is the numerator and the denominator
    // is 1.
    const auto numerator = wholeNumber(word.substr(0, slash), largestRatioTerm);
    const auto denominator = slash == std::string_view::npos ? std::optional<long long>(1)
                                                             : wholeNumber(word.substr(slash + 1), largestRatioTerm);
    if (! numerator || ! denominator)
    {
        error = onLine(line) + "'" + std::string(word) + "' is neither a value in cents nor a ratio of whole numbers";
        return std::nullopt;
    }
    // The logarithm of zero is minus infinity, which would spoil every pitch reckoned from it.
    if (*numerator == 0 || *denominator == 0)
    {
        error = onLine(line) + "the ratio '" + std::string(word) + "' is not above zero";
        return std::nullopt;
    }
    // For 3/2 this is 1200 * (1.58496 - 1), about 701.955 cents; a ratio below one, such as 1/2,
    // comes out negative.
    return centsPerOctave * (std::log2(static_cast<double>(*numerator)) - std::log2(static_cast<double>(*denominator)));
}
} // namespace

ScaleReading readScale(std::string_view text)
{
    ScaleReading reading;
    auto& error = reading.error;

    std::string problem;
    const auto normalised = normalisedText(text, problem);
    if (! normalised)
    {
        error = "the file " + problem;
        return reading;
    }

    const auto lines = significantLines(*normalised);
    if (lines.empty())
    {
        error = "the file holds no scale: it is empty or all comments";
        return reading;
    }
    reading.scale.description = std::string(trimmed(lines[0].text));

    if (lines.size() < 2)
    {
        error = "the number of notes is missing after the description (line " + std::to_string(lines[0].number) + ")";
        return reading;
    }
    const auto& countLine = lines[1];
    const auto countWord = firstWord(countLine.text);
    // Read with the widest limit, so that a count that is merely too large gets its own message
    // below.
    const auto count = wholeNumber(countWord, std::numeric_limits<long long>::max());
    if (! count)
    {
        error = onLine(countLine.number) + "the number of notes should be a whole number, not '"
                + std::string(trimmed(countLine.text)) + "'";
        return reading;
    }
    // An empty scale would make centsOfDegree divide by zero and ask for the last of no cents.
    if (*count == 0)
    {
        error = onLine(countLine.number) + "the scale has no notes";
        return reading;
    }
    if (*count > mostScaleDegrees)
    {
        error = onLine(countLine.number) + "a scale of " + std::to_string(*count) + " notes is not supported (at most "
                + std::to_string(mostScaleDegrees) + ")";
        return reading;
    }

    // The description and the count take two lines; at least two are known to exist, so this is
    // not negative.
    const auto available = static_cast<long long>(lines.size()) - 2;
    if (available < *count)
    {
        error = "the scale should have " + std::to_string(*count) + " notes but the file gives only "
                + std::to_string(available);
        return reading;
    }

    reading.scale.cents.reserve(static_cast<std::size_t>(*count));
    for (long long degree = 0; degree < *count; ++degree)
    {
        const auto& line = lines[static_cast<std::size_t>(degree + 2)];
        const auto cents = pitchInCents(firstWord(line.text), line.number, error);
        if (! cents)
            return reading;
        reading.scale.cents.push_back(*cents);
    }
    return reading;
}

// Needs a scale with at least one degree. In a twelve-tone equal scale with a period of 1200,
// degree -1 becomes step 11 of period -1: 1100 - 1200 = -100 cents.
double centsOfDegree(const Scale& scale, long long degree)
{
    const auto size = static_cast<long long>(scale.cents.size());
    // Floor division, so that degrees below 1/1 fall into the period beneath.
    auto periods = degree / size;
    auto step = degree % size;
    if (step < 0)
    {
        step += size;
        --periods;
    }
    // Step 0 is 1/1, which the vector leaves out, so step s lies at index s - 1. Degree 12 of
    // twelve is step 0 of period 1 and gets its pitch from the period alone.
    const auto withinPeriod = step == 0 ? 0.0 : scale.cents[static_cast<std::size_t>(step - 1)];
    return withinPeriod + static_cast<double>(periods) * scale.cents.back();
}
} // namespace lumenharp::tuning
