/*
 * Finds the built plug-in by scanning its bundle and opens instances from what the scan found,
 * through one format manager shared by the whole process. The manager is built on first use, and
 * each format is scanned once, on the first request for its descriptions or for an instance.
 * Loading goes through the same cached scan and opens the first description in it. Releasing drops
 * the manager and the scans together, so references to descriptions obtained earlier are dead from
 * then on.
 */
#include "tests/host/HostedFormats.h"
#include "tests/host/InstrumentFacts.h"

#include <cstdlib>
#include <map>

namespace lumenharp::host
{
namespace
{
// name, keepsParameterOrder, programsSeen, programsAreFactoryPresets, reportsTail, reportsUnits,
// toleratesLongerBlocks
const FormatTraits vst3Traits { "VST3", true, 0, false, true, true, false };
const FormatTraits lv2Traits { "LV2", false, facts::numFactoryPresets, true, false, false, true };

class HostedFormats
{
public:
    HostedFormats() { manager.addDefaultFormats(); }

    const juce::OwnedArray<juce::PluginDescription>& scan(Format format, juce::String& error)
    {
        auto& scanned = scans[format];
        // An entry is stored before its scan runs, so a failed scan is remembered too: later calls
        // return the same empty list and the same error without looking at the disk again.
        if (scanned == nullptr)
        {
            scanned = std::make_unique<Scan>();
            if (auto* pluginFormat = findFormat(traitsOf(format).name))
                scanInto(*scanned, *pluginFormat, format);
            else
                scanned->error = juce::String("the framework offers no ") + traitsOf(format).name + " hosting";
        }

        // Overwrites whatever the caller's string held; after a scan that found something it
        // becomes empty.
        error = scanned->error;
        return scanned->descriptions;
    }

    Instance create(Format format, double sampleRate, int blockSize, juce::String& error)
    {
        const auto& descriptions = scan(format, error);
        if (descriptions.isEmpty())
            return nullptr;

        // The manager returns a pointer with the default deleter; ownership moves to Instance so
        // that releaseResources runs before the deletion.
        return Instance(manager.createPluginInstance(*descriptions.getFirst(), sampleRate, blockSize, error).release());
    }

private:
    struct Scan
    {
        juce::OwnedArray<juce::PluginDescription> descriptions;
        juce::String error;
    };

    juce::AudioPluginFormat* findFormat(const juce::String& name) const
    {
        for (int i = 0; i < manager.getNumFormats(); ++i)
            if (manager.getFormat(i)->getName() == name)
                return manager.getFormat(i);
        return nullptr;
    }

    static void scanInto(Scan& scan, juce::AudioPluginFormat& pluginFormat, Format format)
    {
        if (format == Format::vst3)
        {
            // The shared object sits in <bundle>/Contents/<architecture>-linux.
            const auto bundle = juce::File(LUMENHARP_VST3_BINARY_DIR).getParentDirectory().getParentDirectory();
            // Two levels up from <bundle>/Contents/x86_64-linux is <bundle>, whose name must end
            // in .vst3.
            if (! bundle.isDirectory() || bundle.getFileExtension() != ".vst3")
            {
                scan.error = "no VST3 bundle at " + bundle.getFullPathName();
                return;
            }
            pluginFormat.findAllTypesForFile(scan.descriptions, bundle.getFullPathName());
        }
        else
        {
            const auto bundle = juce::File(LUMENHARP_LV2_BUNDLE_DIR);
            if (! bundle.getChildFile("manifest.ttl").existsAsFile())
            {
                scan.error = "no LV2 bundle with a manifest at " + bundle.getFullPathName();
                return;
            }

            // LV2 hosts look for bundles in the folders of LV2_PATH. The framework's LV2 host
            // replaces that variable with the folders it is asked to search, so it is asked to
            // search the same folder.
            const auto folder = bundle.getParentDirectory().getFullPathName();
            setenv("LV2_PATH", folder.toRawUTF8(), 1);
            // This search must come before the look-up below, which names the plug-in by URI and
            // not by path, so the bundle's folder has to be known by then.
            pluginFormat.searchPathsForPlugins(juce::FileSearchPath(folder), false, false);
            pluginFormat.findAllTypesForFile(scan.descriptions, LUMENHARP_LV2_URI);
        }

        if (scan.descriptions.isEmpty())
            scan.error = juce::String("the ") + traitsOf(format).name + " scan found no plug-in";
    }

    juce::AudioPluginFormatManager manager;
    // Each Scan is held by pointer and never replaced, so a returned list stays valid while the
    // other format is scanned.
    std::map<Format, std::unique_ptr<Scan>> scans;
};

std::unique_ptr<HostedFormats>& storage()
{
    static std::unique_ptr<HostedFormats> formats;
    return formats;
}

HostedFormats& hostedFormats()
{
    if (storage() == nullptr)
        storage() = std::make_unique<HostedFormats>();
    return *storage();
}
} // namespace

const FormatTraits& traitsOf(Format format)
{
    return format == Format::vst3 ? vst3Traits : lv2Traits;
}

void ReleasingDeleter::operator()(juce::AudioPluginInstance* instance) const
{
    // A unique_ptr skips its deleter when empty, so instance is not null here.
    instance->releaseResources();
    delete instance;
}

const juce::OwnedArray<juce::PluginDescription>& scannedDescriptions(Format format, juce::String& error)
{
    return hostedFormats().scan(format, error);
}

Instance loadInstrument(Format format, double sampleRate, int blockSize, juce::String& error)
{
    return hostedFormats().create(format, sampleRate, blockSize, error);
}

void releaseHostedFormats()
{
    // Does nothing if no format was ever used; a later load or scan would build a new manager and
    // scan afresh.
    storage().reset();
}
} // namespace lumenharp::host
