// The Scala reader, which reads files from anywhere and texts from any saved state. An input is
// a scale's text, then, after a form feed (which no text file holds), a keyboard mapping's. Whatever
// it holds, the reader answers without fault; a pair it accepts gives every key a playable pitch,
// and reads back the same from the texts it keeps and from a saved state.

#include "engine/ScaleState.h"
#include "tuning/SharedTuning.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace
{
namespace tuning = lumenharp::tuning;

void check(bool holds)
{
    if (! holds)
        __builtin_trap();
}

constexpr char separator = '\f';

bool samePitches(const tuning::NotePitches& a, const tuning::SharedTuning& b)
{
    for (int note = 0; note < tuning::numNotes; ++note)
    {
        const auto& x = a[static_cast<std::size_t>(note)];
        const auto y = b.pitchOf(note);
        if (x.kind != y.kind || x.hz != y.hz || x.followsReferencePitch != y.followsReferencePitch)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find(separator);
    const auto scaleText = input.substr(0, split);
    const auto mappingText = split == std::string_view::npos ? std::nullopt
                                                             : std::optional<std::string_view>(input.substr(split + 1));

    const auto reading = tuning::readLoadedScale(scaleText, mappingText);
    if (reading.problem != tuning::LoadedScaleReading::Problem::none)
    {
        check(! reading.error.empty());
        return 0;
    }

    const auto& scale = reading.scale;
    for (const auto& pitch : scale.notes)
        if (pitch.kind == tuning::NotePitch::Kind::scale)
            check(std::isfinite(pitch.hz) && pitch.hz >= tuning::lowestFrequency && pitch.hz <= tuning::highestFrequency);

    // The kept texts are the scale: read again, they give the same keys.
    const auto again = tuning::readLoadedScale(scale.scaleText, mappingText ? std::optional<std::string_view>(scale.keyboardMappingText)
                                                                            : std::nullopt);
    check(again.problem == tuning::LoadedScaleReading::Problem::none);
    check(again.scale.scaleText == scale.scaleText && again.scale.keyboardMappingText == scale.keyboardMappingText);

    // Through a saved state's element and back into another instrument's tuning.
    tuning::SharedTuning playing;
    playing.use(scale);
    check(samePitches(again.scale.notes, playing));
    juce::ValueTree state("LumenharpState");
    lumenharp::savedstate::writeScale(playing, state);
    tuning::SharedTuning restored;
    lumenharp::savedstate::restoreScale(restored, state);
    const auto restoredScale = restored.loadedScale();
    check(restoredScale.has_value() && restoredScale->scaleText == scale.scaleText
          && restoredScale->keyboardMappingText == scale.keyboardMappingText);
    check(samePitches(scale.notes, restored));
    return 0;
}
