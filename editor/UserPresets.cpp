#include "editor/UserPresets.h"

#include "editor/FactoryPresets.h"
#include "engine/SavedState.h"
#include "parameters/ParameterTable.h"
#include "plugin/LumenharpAudioProcessor.h"

namespace lumenharp::userpresets
{
namespace
{
constexpr const char* companyFolder = "Outerfold";
constexpr const char* productFolder = "Lumenharp";
constexpr const char* presetsFolder = "Presets";
constexpr const char* extension = ".xml";
// A state is a few hundred bytes; a file far larger than any state is not one.
constexpr juce::int64 largestPresetFileBytes = 1 << 20;
// The framework's saved block: its magic number, then the length of the text behind it.
constexpr juce::uint32 savedBlockMagic = 0x21324356;
constexpr int savedBlockHeaderBytes = 8;

// The saved block that holds `text` as the saved state's XML.
juce::MemoryBlock blockHolding(const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out(block, false);
    out.writeInt(static_cast<int>(savedBlockMagic));
    out.writeInt(0);
    out.writeText(text, false, false, nullptr);
    out.writeByte(0);
    out.flush();
    const auto length = static_cast<juce::uint32>(block.getSize() - savedBlockHeaderBytes - 1);
    static_cast<juce::uint32*>(block.getData())[1] = juce::ByteOrder::swapIfBigEndian(length);
    return block;
}
} // namespace

juce::File folder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile(companyFolder)
        .getChildFile(productFolder)
        .getChildFile(presetsFolder);
}

juce::File fileFor(const juce::String& name)
{
    return folder().getChildFile(name + extension);
}

juce::StringArray names()
{
    juce::StringArray found;
    for (const auto& file : folder().findChildFiles(juce::File::findFiles, false, juce::String("*") + extension))
        found.add(file.getFileNameWithoutExtension());
    found.sortNatural();
    return found;
}

juce::String problemWithName(const juce::String& name)
{
    const auto trimmed = name.trim();
    if (trimmed.isEmpty())
        return "A preset needs a name.";
    if (juce::File::createLegalFileName(trimmed) != trimmed || trimmed.startsWithChar('.'))
        return "A preset's name cannot hold any of \\ / : * ? \" < > | nor begin with a dot.";
    if (presets::findPreset(trimmed) >= 0)
        return "\"" + trimmed + "\" is a factory preset's name or number.";
    return {};
}

bool save(const juce::String& name, LumenharpAudioProcessor& processor)
{
    if (problemWithName(name).isNotEmpty())
        return false;
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
    if (xml == nullptr || ! folder().createDirectory())
        return false;
    return fileFor(name.trim()).replaceWithText(xml->toString());
}

juce::String load(const juce::String& name, LumenharpAudioProcessor& processor)
{
    const auto file = fileFor(name);
    if (! file.existsAsFile())
        return "The file " + file.getFullPathName() + " is gone.";
    if (file.getSize() > largestPresetFileBytes)
        return "The file " + file.getFullPathName() + " is far too long to be a preset.";

    const auto block = blockHolding(file.loadFileAsString());
    const auto state = savedstate::readTree(block.getData(), static_cast<int>(block.getSize()));
    if (! state.isValid() || ! state.hasType(processor.apvts.state.getType()))
        return "The file " + file.getFullPathName() + " is not a Lumenharp preset, or it is damaged.";
    // A preset sets every parameter, or none: a file that lacks one is not applied at all.
    for (const auto& info : parameters::table)
        if (! state.getChildWithProperty("id", info.identifier).isValid())
            return "The file " + file.getFullPathName() + " has no value for " + info.displayName + ".";

    // The block reads as a state (above), so the restore takes all of it, as a host's would.
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    return {};
}

bool rename(const juce::String& from, const juce::String& to)
{
    if (problemWithName(to).isNotEmpty() || fileFor(to.trim()).exists())
        return false;
    return fileFor(from).moveFileTo(fileFor(to.trim()));
}

bool remove(const juce::String& name)
{
    return fileFor(name).deleteFile();
}
} // namespace lumenharp::userpresets
