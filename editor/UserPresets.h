#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class LumenharpAudioProcessor;

// The user's own presets: one readable XML file each, named by the user, in the instrument's
// folder of the user's application data ("Outerfold/Lumenharp/Presets"). A file holds exactly the
// XML of the saved state, so that whatever the state carries (the nine parameters, the factory
// preset, the playing options) comes along.
namespace lumenharp::userpresets
{
// The folder, and the file a preset of that name is kept in.
juce::File folder();
juce::File fileFor(const juce::String& name);

// The names of the presets in the folder, sorted without regard to letter case.
juce::StringArray names();

// Whether `name` can name a preset: not empty, nothing a file name cannot hold, and not the name
// of a factory preset. The reason when it cannot, empty when it can.
juce::String problemWithName(const juce::String& name);

// Writes the instrument's present state as the preset `name`, as the host would save it (the
// playing options and the scale with it); false when it could not be written.
bool save(const juce::String& name, LumenharpAudioProcessor& processor);

// Applies the preset `name` as a whole: every parameter and whatever else the state holds. A
// file that is missing, too long, not the saved state's XML or lacking one of the parameters is
// left alone and nothing changes; then the reason is returned. Empty when applied.
juce::String load(const juce::String& name, LumenharpAudioProcessor& processor);

// Renames or deletes the preset's file; false when the file system refused.
bool rename(const juce::String& from, const juce::String& to);
bool remove(const juce::String& name);
} // namespace lumenharp::userpresets
