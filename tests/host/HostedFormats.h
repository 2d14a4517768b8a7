#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The two plug-in formats the instrument ships in on this platform, found and opened the way a
// host finds and opens them: a scan of the built VST3 bundle by its path, and of the LV2 bundle's
// folder (LV2_PATH) followed by a look-up of the instrument's URI.
namespace lumenharp::host
{
enum class Format
{
    vst3,
    lv2
};

// What each format lets a host see. Where the framework's hosting of a format has no way to
// carry something, the tests check what does arrive instead of expecting the impossible.
struct FormatTraits
{
    const char* name; // the framework's name of the format; also the tests' suffix
    // An LV2 plug-in describes its parameters as an unordered set, which the framework's LV2
    // host sorts by URI; VST3 keeps the instrument's order.
    bool keepsParameterOrder;
    // VST3 hosts see a program list only when there are two programs or more, and the instrument
    // has one, unnamed; the LV2 bundle carries the factory presets, which an LV2 host lists as
    // its presets (the framework's LV2 host as programs, named after them).
    int programsSeen;
    bool programsAreFactoryPresets;
    // LV2 has no tail length, and the framework's LV2 wrapper writes no units for the
    // parameters (nor does its LV2 host read any); VST3 carries both.
    bool reportsTail;
    bool reportsUnits;
    // Whether a block longer than the one announced when preparing may be processed at all:
    // the framework's VST3 wrapper renders into a scratch buffer of the announced size and
    // does not check, so a longer block would overwrite memory; the LV2 wrapper grows its
    // buffer for it.
    bool toleratesLongerBlocks;
};

const FormatTraits& traitsOf(Format format);

// A host calls releaseResources before it deletes an instance.
struct ReleasingDeleter
{
    void operator()(juce::AudioPluginInstance* instance) const;
};
using Instance = std::unique_ptr<juce::AudioPluginInstance, ReleasingDeleter>;

// Everything the scan of the built bundle found for the format (one description, if all is well);
// empty with the reason in error when the bundle cannot be found or scanned.
const juce::OwnedArray<juce::PluginDescription>& scannedDescriptions(Format format, juce::String& error);

// A new, unprepared instance of the built plug-in; nullptr with the reason in error.
Instance loadInstrument(Format format, double sampleRate, int blockSize, juce::String& error);

// The format manager and the scans live until this is called, at the end of the run and before
// the framework shuts down.
void releaseHostedFormats();
} // namespace lumenharp::host
