/*
 * Loads the scale and its optional keyboard mapping as text, has the tuning code interpret the two
 * together, and turns a reported problem into a RenderFailure that names the option and the full
 * path. Both files are read before either is interpreted, so an unreadable mapping is reported
 * ahead of a mistake in the scale.
 */
#include "ScaleFiles.h"

#include "BoundedInput.h"
#include "RenderError.h"
#include "tuning/TuningConstants.h"

#include <string>

namespace lumenharp::render
{
namespace
{
// Never returns, which is why the switch cases that call it need no break.
[[noreturn]] void fail(const char* option, const juce::File& file, const std::string& problem)
{
    throw RenderFailure(std::string(option) + " file '" + file.getFullPathName().toStdString() + "' " + problem);
}

std::string readText(const char* option, const juce::File& file)
{
    auto input = readBoundedInput(file, tuning::largestTextBytes);
    switch (input.problem)
    {
        case InputProblem::missing: fail(option, file, "does not exist");
        case InputProblem::folder: fail(option, file, "is a folder, not a Scala file");
        case InputProblem::unreadable: fail(option, file, "cannot be read");
        case InputProblem::tooLarge:
            fail(option, file, "is larger than " + std::to_string(tuning::largestTextBytes / 1024) + " KB, far more than any scale");
        case InputProblem::none: break;
    }
    // The explicit size keeps any zero bytes in the file from cutting the text short.
    return { static_cast<const char*>(input.bytes.getData()), input.bytes.getSize() };
}
} // namespace

std::optional<tuning::LoadedScale> readScaleFiles(const RenderOptions& options)
{
    if (! options.scaleFile)
        return std::nullopt;

    const auto scaleText = readText("--scale", *options.scaleFile);
    std::optional<std::string> mappingText;
    // Without --kbm this stays nullopt, which is distinct from the empty string an empty mapping
    // file would give.
    if (options.keyboardMappingFile)
        mappingText = readText("--kbm", *options.keyboardMappingFile);

    const auto reading = tuning::readLoadedScale(scaleText, mappingText);
    using Problem = tuning::LoadedScaleReading::Problem;
    switch (reading.problem)
    {
        case Problem::none: return reading.scale;
        case Problem::inScale: fail("--scale", *options.scaleFile, "is " + tuning::describeProblem(reading));
        case Problem::inKeyboardMapping:
            fail("--kbm", *options.keyboardMappingFile, "is " + tuning::describeProblem(reading));
        case Problem::inThePair: fail("--kbm", *options.keyboardMappingFile, "does not fit the scale: " + reading.error);
    }
    // Each case above returns or throws, so none of them reaches this line.
    return std::nullopt;
}
} // namespace lumenharp::render
