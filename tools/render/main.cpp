// lumenharp-render: plays a MIDI file (or a built-in demo phrase) through the instrument and
// writes a stereo WAV file. Exit status: 0 done, 1 the render failed, 2 the command line is
// wrong, 130 interrupted; every failure is one line on stderr starting "lumenharp-render: ".

#include "Interruption.h"
#include "RenderCommand.h"
#include "RenderError.h"
#include "RenderOptions.h"
#include "StandardStreams.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// One line, whatever the text holds (a file name may hold a line break): scripts read what the
// renderer prints line by line.
juce::String asOneLine(const juce::String& text)
{
    return text.replaceCharacters("\r\n", "  ");
}

int report(const char* message, int exitCode)
{
    // Messages carry file names, which are UTF-8 like everything else the renderer prints.
    std::cerr << "lumenharp-render: " << asOneLine(juce::String::fromUTF8(message)) << std::endl;
    return exitCode;
}

juce::String describe(const lumenharp::render::RenderSummary& summary)
{
    // Milliseconds are as fine as anyone reads a duration.
    constexpr int secondsDecimals = 3;
    return (summary.toStandardOutput ? juce::String("standard output") : summary.outputFile.getFullPathName()) + ": "
           + juce::String(static_cast<double>(summary.frames) / summary.sampleRate, secondsDecimals) + " s, "
           + juce::String(summary.frames) + " frames at " + juce::String(summary.sampleRate, 0) + " Hz";
}
} // namespace

int main(int argc, char* argv[])
{
    namespace render = lumenharp::render;

    // Before anything opens a descriptor that could take a closed standard one's number.
    render::occupyClosedStandardDescriptors();
    // From the first moment, so that a signal while the framework starts is a stop too.
    render::catchInterruptions();

    juce::StringArray arguments;
    for (int index = 1; index < argc; ++index)
        arguments.add(juce::String::fromUTF8(argv[index]));

    try
    {
        const auto options = render::parseRenderOptions(arguments);
        if (options.showHelp)
        {
            std::cout << render::usageText() << std::flush;
            return render::exitcode::success;
        }
        if (options.showVersion)
        {
            std::cout << render::versionText() << std::endl;
            return render::exitcode::success;
        }

        // The processor's parameter tree runs timers, which need the message manager to exist.
        const juce::ScopedJuceInitialiser_GUI framework;

        // With the WAV on standard output, the summary goes to stderr so the pipe holds only the file.
        const auto summary = render::runRender(options);
        (summary.toStandardOutput ? std::cerr : std::cout) << asOneLine(describe(summary)) << std::endl;
        return render::exitcode::success;
    }
    catch (const render::UsageError& error)
    {
        return report(error.what(), render::exitcode::usage);
    }
    catch (const render::RenderInterrupted& error)
    {
        return report(error.what(), render::exitcode::interrupted);
    }
    catch (const std::exception& error)
    {
        return report(error.what(), render::exitcode::failure);
    }
    catch (...)
    {
        return report("failed for an unknown reason", render::exitcode::failure);
    }
}
