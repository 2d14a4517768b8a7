#include "tuning/NotePitches.h"

#include <cmath>
#include <optional>

namespace lumenharp::tuning
{
namespace
{
long long floorDivision(long long numerator, long long denominator)
{
    auto quotient = numerator / denominator;
    if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0))
        --quotient;
    return quotient;
}

// The key's pitch in cents above the scale's 1/1 on the middle key, or nothing for an unmapped key.
std::optional<double> centsOfKey(const Scale& scale, const KeyboardMapping& mapping, int key)
{
    const long long offset = key - mapping.middleNote;
    if (mapping.size == 0)
        return centsOfDegree(scale, offset);

    const auto repetitions = floorDivision(offset, mapping.size);
    const auto position = offset - repetitions * mapping.size;
    if (position >= static_cast<long long>(mapping.degrees.size()))
        return std::nullopt; // an entry left out at the end of the pattern
    const auto degree = mapping.degrees[static_cast<std::size_t>(position)];
    if (degree == unmappedKey)
        return std::nullopt;
    return centsOfDegree(scale, degree) + static_cast<double>(repetitions) * centsOfDegree(scale, mapping.octaveDegree);
}
} // namespace

NotePitches equalTemperedPitches() { return {}; }

NotePitchesReading notePitches(const Scale& scale, const KeyboardMapping& mapping)
{
    NotePitchesReading reading;
    const auto referenceCents = centsOfKey(scale, mapping, mapping.referenceNote);
    if (! referenceCents)
    {
        reading.error = "the reference key " + std::to_string(mapping.referenceNote)
                        + " is unmapped, so no key's frequency follows from it";
        return reading;
    }

    for (int key = 0; key < numNotes; ++key)
    {
        auto& pitch = reading.notes[static_cast<std::size_t>(key)];
        if (key < mapping.firstNote || key > mapping.lastNote)
            continue; // not retuned

        pitch.kind = NotePitch::Kind::silent;
        const auto cents = centsOfKey(scale, mapping, key);
        if (! cents)
            continue;
        // In cents from the reference, so that a twelve-tone equal scale gives each key exactly
        // the double the instrument's own formula does: whole hundreds of cents over 1200 are the
        // same quotient as whole semitones over 12.
        const auto hz = mapping.referenceFrequency * std::pow(2.0, (*cents - *referenceCents) / centsPerOctave);
        if (! (hz >= lowestFrequency && hz <= highestFrequency))
            continue;
        pitch = { NotePitch::Kind::scale, hz, ! mapping.fromFile };
    }
    return reading;
}
} // namespace lumenharp::tuning
