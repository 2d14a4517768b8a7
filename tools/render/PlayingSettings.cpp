/*
 * Looks each setting up by identifier in the playing option table and sets its value on the synth.
 */
#include "PlayingSettings.h"

#include "parameters/PlayingOptionValues.h"
#include "plugin/LumenharpAudioProcessor.h"

namespace lumenharp::render
{
void applyPlayingSettings(LumenharpAudioProcessor& processor, const std::vector<PlayingSetting>& settings)
{
    // An identifier the table lacks is skipped silently; addPlaying() has already refused such
    // names.
    for (const auto& setting : settings)
        if (const auto* info = playing::find(setting.identifier.toStdString()))
            processor.synth.playingOptions.set(playing::optionAt(playing::indexOf(*info)), setting.value);
}
} // namespace lumenharp::render
