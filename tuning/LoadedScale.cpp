/*
 * Builds a LoadedScale from a scale's text and an optional mapping's text in three steps: read the
 * scale, read the mapping, then work out the pitch of every key from both. The first step that
 * fails sets problem and error together and returns with the scale still at its defaults, so
 * callers check problem before they use it.
 */
#include "tuning/LoadedScale.h"

#include "tuning/TextLines.h"

namespace lumenharp::tuning
{
LoadedScaleReading readLoadedScale(std::string_view scaleText, std::optional<std::string_view> keyboardMappingText)
{
    LoadedScaleReading reading;
    using Problem = LoadedScaleReading::Problem;

    const auto scale = readScale(scaleText);
    if (! scale.isScale())
    {
        reading.problem = Problem::inScale;
        reading.error = scale.error;
        return reading;
    }

    auto mapping = defaultKeyboardMapping();
    if (keyboardMappingText)
    {
        auto mappingReading = readKeyboardMapping(*keyboardMappingText);
        if (! mappingReading.isMapping())
        {
            reading.problem = Problem::inKeyboardMapping;
            reading.error = mappingReading.error;
            return reading;
        }
        mapping = std::move(mappingReading.mapping);
    }

    auto pitches = notePitches(scale.scale, mapping);
    if (! pitches.error.empty())
    {
        reading.problem = Problem::inThePair;
        reading.error = pitches.error;
        return reading;
    }

    // The texts are kept as read: valid UTF-8 already, so the only change is from Latin-1.
    std::string unused;
    // Both readers have already normalised these same texts without a problem, so the empty
    // fallback is a formality.
    reading.scale.scaleText = normalisedText(scaleText, unused).value_or(std::string());
    if (keyboardMappingText)
        reading.scale.keyboardMappingText = normalisedText(*keyboardMappingText, unused).value_or(std::string());
    reading.scale.description = scale.scale.description;
    // The cents leave out 1/1 but include the period, so a twelve-note octave scale counts 12.
    reading.scale.numDegrees = static_cast<int>(scale.scale.cents.size());
    reading.scale.notes = pitches.notes;
    return reading;
}

std::string describeProblem(const LoadedScaleReading& reading)
{
    using Problem = LoadedScaleReading::Problem;
    switch (reading.problem)
    {
        case Problem::none: return {};
        case Problem::inScale: return "not a usable Scala scale: " + reading.error;
        case Problem::inKeyboardMapping: return "not a usable Scala keyboard mapping: " + reading.error;
        case Problem::inThePair: return "the keyboard mapping does not fit the scale: " + reading.error;
    }
    // Reached only if problem holds none of the enumerators.
    return reading.error;
}
} // namespace lumenharp::tuning
