// lumenharp-lv2-presets: writes the factory presets as LV2 presets, in Turtle: the bundle's
// presets.ttl, and the entries that manifest.ttl lists them by (cmake/Lv2PresetsFix.cmake puts
// those in place of the framework's one blank preset). Each preset carries the instrument's whole saved state after the preset is
// chosen, in the form the framework's LV2 client restores (its "StateString" property, the block
// in the framework's base-64 text), so that a host applying one sets the same nine values as the
// window's selector. The build runs it once the LV2 bundle is linked (cmake/Lv2Turtle.cmake).
//
// usage: lumenharp-lv2-presets <plug-in URI> <presets.ttl to write> <manifest entries to write>

#include "editor/FactoryPresets.h"
#include "plugin/LumenharpAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// The framework's LV2 client joins the plug-in's URI and its own names with this character.
constexpr const char* uriSeparator = ":";

// A name as a Turtle string literal's contents.
juce::String escapedForTurtle(const juce::String& text)
{
    return text.replace("\\", "\\\\").replace("\"", "\\\"");
}

juce::String presetUri(const juce::String& uri, int index)
{
    // Numbered from 1, as the framework numbers the presets it writes.
    return "<" + uri + uriSeparator + "preset" + juce::String(index + 1) + ">";
}

// presets.ttl: every preset with its state, and the property that holds the state.
juce::String presetsFile(const juce::String& uri)
{
    juce::String turtle;
    turtle << "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
           << "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
           << "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
           << "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
           << "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
           << "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           << "\n"
           << "# The instrument's factory presets, each with the whole state the instrument saves once the\n"
           << "# preset is chosen in its window.\n";
    for (int index = 0; index < lumenharp::presets::numPresets; ++index)
    {
        // A fresh instance each time, so that no preset's state carries anything of the one before.
        LumenharpAudioProcessor processor;
        lumenharp::presets::apply(index, processor.apvts, processor.factoryPresetIndex);
        juce::MemoryBlock state;
        processor.getStateInformation(state);

        const auto& preset = lumenharp::presets::presets[static_cast<size_t>(index)];
        turtle << "\n"
               << presetUri(uri, index) << "\n"
               << "\ta pset:Preset ;\n"
               << "\tlv2:appliesTo <" << uri << "> ;\n"
               << "\trdfs:label \"" << escapedForTurtle(preset.name) << "\" ;\n"
               << "\tstate:state [ <" << uri << uriSeparator << "StateString> \""
               << state.toBase64Encoding() << "\" ; ] .\n";
    }
    turtle << "\n"
           << "# The property under which the plug-in saves and restores its whole state.\n"
           << "<" << uri << uriSeparator << "StateString>\n"
           << "\ta rdf:Property ;\n"
           << "\trdfs:label \"State\" ;\n"
           << "\trdfs:range atom:String .\n";
    return turtle;
}

// The presets as manifest.ttl lists them: by name, with their states in presets.ttl.
juce::String manifestEntries(const juce::String& uri)
{
    juce::String turtle;
    for (int index = 0; index < lumenharp::presets::numPresets; ++index)
    {
        const auto& preset = lumenharp::presets::presets[static_cast<size_t>(index)];
        turtle << presetUri(uri, index) << "\n"
               << "\ta pset:Preset ;\n"
               << "\tlv2:appliesTo <" << uri << "> ;\n"
               << "\trdfs:label \"" << escapedForTurtle(preset.name) << "\" ;\n"
               << "\trdfs:seeAlso <presets.ttl> .\n"
               << "\n";
    }
    return turtle;
}
} // namespace

static bool writeFile(const char* path, const juce::String& text)
{
    const juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path)));
    if (file.replaceWithText(text, false, false, "\n"))
        return true;
    std::cerr << "lumenharp-lv2-presets: cannot write " << path << std::endl;
    return false;
}

int main(int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: lumenharp-lv2-presets <plug-in URI> <presets.ttl to write> "
                     "<manifest entries to write>"
                  << std::endl;
        return 2;
    }

    try
    {
        // The processor's parameter tree runs timers, which need the message manager to exist.
        const juce::ScopedJuceInitialiser_GUI framework;
        const auto uri = juce::String::fromUTF8(argv[1]);
        return writeFile(argv[2], presetsFile(uri)) && writeFile(argv[3], manifestEntries(uri)) ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "lumenharp-lv2-presets: " << error.what() << std::endl;
        return 1;
    }
}
