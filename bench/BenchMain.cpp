// One framework start for the whole run, ended before the program exits (a framework kept in a
// function-local static would shut down after the objects it deletes at shutdown are gone), and
// a settings folder of the run's own, so that the editor's benchmarks never read or write the
// user's window size or default skin.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                          .getNonexistentChildFile("lumenharp-bench-home", "");
    home.createDirectory();
    // The framework looks the settings folder up under HOME.
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
