#include "RenderOptions.h"

#include "FilePlace.h"
#include "NumberParsing.h"
#include "ParameterText.h"
#include "PresetHelp.h"
#include "RenderError.h"
#include "editor/FactoryPresets.h"
#include "parameters/Parameters.h"
#include "parameters/PlayingOptionValues.h"
#include "parameters/TypedText.h"

#include <unistd.h>

#include <cerrno>

namespace lumenharp::render
{
namespace
{
// The rates hosts offer, from telephone quality to the highest studio rate; a WAV header holds
// the rate in whole hertz.
constexpr long long lowestSampleRate = 8000;
constexpr long long highestSampleRate = 384000;

// The largest block a host asks for in practice; it bounds the memory of one block.
constexpr long long largestBlockSize = 65536;

// An hour of silence after the music is surely a typo, and would fill a disk.
constexpr double longestTailSeconds = 3600.0;

// A day of audio: past the 4 GB a plain WAV file can describe even at the lowest rate, so the
// writer's larger form takes over; beyond it, a typo is more likely than a wish.
constexpr double highestLongestRenderSeconds = 86400.0;

// An option naming a file may be given once; a second one would quietly win over the first.
void refuseSecond(bool alreadyGiven, const juce::String& optionName)
{
    if (alreadyGiven)
        throw UsageError((optionName + " was given twice; give it once").toStdString());
}

// A name whose last part is a folder: it ends in a slash, or in "." or "..". The framework would
// quietly drop the slash and write (or read) the file before it.
bool namesAFolder(const juce::String& path)
{
    const auto last = path.fromLastOccurrenceOf("/", false, false);
    return path.endsWithChar('/') || last == "." || last == "..";
}

// The working folder, or nothing when it cannot be known: deleted since the shell entered it,
// or no longer reachable. The framework would answer with the root folder.
std::optional<juce::File> workingFolder()
{
    // Room for a long path to start with, and more while the system says it is too little.
    constexpr size_t firstGuess = 4096;
    for (std::vector<char> path(firstGuess);; path.resize(2 * path.size()))
    {
        if (::getcwd(path.data(), path.size()) != nullptr)
            return juce::File(juce::String::fromUTF8(path.data()));
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// Every file the renderer reads or writes is a file, not a folder; a relative one is taken from
// the working folder, which must still be there.
juce::File resolvePath(const juce::String& optionName, const juce::String& path)
{
    if (path.isEmpty())
        throw UsageError((optionName + " needs a file name, not an empty one").toStdString());
    if (namesAFolder(path))
        throw UsageError((optionName + " needs a file name, not a folder ('" + path + "')").toStdString());
    if (juce::File::isAbsolutePath(path))
        return juce::File(path);

    const auto folder = workingFolder();
    if (! folder)
        throw UsageError(("the working folder no longer exists, so " + optionName + " '" + path
                          + "' cannot be found; give an absolute path or change to an existing folder")
                             .toStdString());
    return folder->getChildFile(path);
}

juce::String listOfParameterIdentifiers()
{
    juce::StringArray identifiers;
    for (const auto& info : parameters::table)
        identifiers.add(info.identifier);
    return identifiers.joinIntoString(", ");
}

void setOutput(RenderOptions& options, const juce::String& value)
{
    refuseSecond(options.outputToStandardOutput || options.outputFile != juce::File(), "-o");
    if (value == standardOutputName)
        options.outputToStandardOutput = true;
    else
        options.outputFile = resolvePath("-o", value);
}

void setRate(RenderOptions& options, const juce::String& value)
{
    const auto rate = parseWholeNumber(value);
    if (! rate || *rate < lowestSampleRate || *rate > highestSampleRate)
        throw UsageError(("--rate must be a whole number of hertz from " + juce::String(lowestSampleRate) + " to "
                          + juce::String(highestSampleRate) + ", not '" + value + "'")
                             .toStdString());
    options.sampleRate = static_cast<double>(*rate);
}

void setBlock(RenderOptions& options, const juce::String& value)
{
    const auto size = parseWholeNumber(value);
    if (! size || *size < 1 || *size > largestBlockSize)
        throw UsageError(("--block must be a whole number of samples from 1 to " + juce::String(largestBlockSize)
                          + ", not '" + value + "'")
                             .toStdString());
    options.blockSize = static_cast<int>(*size);
}

void setFormat(RenderOptions& options, const juce::String& value)
{
    if (value == "int24")
        options.format = SampleFormat::int24;
    else if (value == "float32")
        options.format = SampleFormat::float32;
    else
        throw UsageError(("--format must be int24 or float32, not '" + value + "'").toStdString());
}

void setTail(RenderOptions& options, const juce::String& value)
{
    const auto seconds = parseNumber(value);
    if (! seconds || *seconds < 0.0 || *seconds > longestTailSeconds)
        throw UsageError(("--tail must be a number of seconds from 0 to " + formatNumber(longestTailSeconds)
                          + ", not '" + value + "'")
                             .toStdString());
    options.tailSeconds = *seconds;
}

void setLongestRender(RenderOptions& options, const juce::String& value)
{
    const auto seconds = parseNumber(value);
    if (! seconds || *seconds <= 0.0 || *seconds > highestLongestRenderSeconds)
        throw UsageError(("--max-length must be a number of seconds above 0, up to "
                          + formatNumber(highestLongestRenderSeconds) + ", not '" + value + "'")
                             .toStdString());
    options.longestRenderSeconds = *seconds;
}

void addSetting(RenderOptions& options, const juce::String& value)
{
    if (! value.containsChar('='))
        throw UsageError(("--set needs ID=VALUE, not '" + value + "'").toStdString());

    const auto identifier = value.upToFirstOccurrenceOf("=", false, false);
    const auto typedValue = value.fromFirstOccurrenceOf("=", false, false);

    if (parameters::find(identifier) == nullptr)
        throw UsageError(("unknown parameter '" + identifier + "' (the parameters are " + listOfParameterIdentifiers()
                          + ")")
                             .toStdString());

    // Read as the window's read-outs read it: "250ms", "0.25 s" and "40 %" where they fit.
    const auto reading = parameters::readTypedValue(typedValue, *parameters::find(identifier));
    if (! reading.value)
        throw UsageError(("--set " + identifier + ": '" + typedValue + "' " + reading.refusal).toStdString());

    options.settings.push_back({ identifier, *reading.value, typedValue });
}

juce::String listOfPlayingOptions()
{
    juce::StringArray identifiers;
    for (const auto& info : playing::table)
        identifiers.add(info.identifier);
    return identifiers.joinIntoString(", ");
}

void addPlaying(RenderOptions& options, const juce::String& value)
{
    if (! value.containsChar('='))
        throw UsageError(("--play needs ID=VALUE, not '" + value + "'").toStdString());

    const auto identifier = value.upToFirstOccurrenceOf("=", false, false);
    const auto typedValue = value.fromFirstOccurrenceOf("=", false, false);

    const auto* info = playing::find(identifier.toStdString());
    if (info == nullptr)
        throw UsageError(("unknown playing option '" + identifier + "' (the options are " + listOfPlayingOptions()
                          + ")")
                             .toStdString());

    const auto parsed = playing::parseValue(*info, typedValue.trim().toStdString());
    if (! parsed)
        throw UsageError(("--play " + identifier + " takes " + juce::String(playing::valueForms(*info)) + ", not '"
                          + typedValue + "'")
                             .toStdString());

    options.playing.push_back({ identifier, *parsed });
}

void setPreset(RenderOptions& options, const juce::String& value)
{
    const auto index = presets::findPreset(value);
    if (index < 0)
    {
        juce::StringArray choices;
        const auto names = presets::names();
        for (int i = 0; i < names.size(); ++i)
            choices.add(juce::String(i + 1) + " \"" + names[i] + "\"");
        throw UsageError(("unknown preset '" + value + "' (the presets are " + choices.joinIntoString(", ") + ")")
                             .toStdString());
    }
    options.presetIndex = index;
}

void setStateFile(RenderOptions& options, const juce::String& value)
{
    refuseSecond(options.stateFile.has_value(), "--state");
    options.stateFile = resolvePath("--state", value);
}

void setSaveStateFile(RenderOptions& options, const juce::String& value)
{
    refuseSecond(options.saveStateFile.has_value(), "--save-state");
    options.saveStateFile = resolvePath("--save-state", value);
}

void setScaleFile(RenderOptions& options, const juce::String& value)
{
    refuseSecond(options.scaleFile.has_value(), "--scale");
    options.scaleFile = resolvePath("--scale", value);
}

void setKeyboardMappingFile(RenderOptions& options, const juce::String& value)
{
    refuseSecond(options.keyboardMappingFile.has_value(), "--kbm");
    options.keyboardMappingFile = resolvePath("--kbm", value);
}

void setHelp(RenderOptions& options, const juce::String&)
{
    options.showHelp = true;
}

void setVersion(RenderOptions& options, const juce::String&)
{
    options.showVersion = true;
}

// Every option the renderer knows. A new option is one more row here (and, if it changes the
// instrument, one more step where the processor is set up).
struct KnownOption
{
    const char* longName;
    const char* shortName;   // nullptr when there is none
    const char* valueName;   // nullptr for an option that takes no value
    juce::String description;
    void (*apply)(RenderOptions&, const juce::String& value);
};

const std::vector<KnownOption>& optionTable()
{
    static const std::vector<KnownOption> table {
        { "--output", "-o", "OUT.wav", "the WAV file to write (required); - writes it to standard output",
          setOutput },
        { "--rate", nullptr, "HZ",
          "sample rate, " + juce::String(lowestSampleRate) + " to " + juce::String(highestSampleRate) + " (default "
              + formatNumber(defaultSampleRate) + ")",
          setRate },
        { "--block", nullptr, "N",
          "samples per processing block, 1 to " + juce::String(largestBlockSize) + " (default "
              + juce::String(defaultBlockSize) + ")",
          setBlock },
        { "--format", nullptr, "int24|float32", "sample format of the WAV file (default int24)", setFormat },
        { "--tail", nullptr, "SECONDS",
          "time rendered after the last MIDI event (default " + formatNumber(defaultTailSeconds) + ")", setTail },
        { "--max-length", nullptr, "SECONDS",
          "refuse a render longer than this (default " + formatNumber(defaultLongestRenderSeconds) + ", at most "
              + formatNumber(highestLongestRenderSeconds) + ")",
          setLongestRender },
        { "--preset", nullptr, "NAME|NUMBER", "start from a factory preset, by name or number 1 to 7 (not with --state)",
          setPreset },
        { "--set", nullptr, "ID=VALUE", "set a parameter, in its own units; may be repeated", addSetting },
        { "--play", nullptr, "ID=VALUE", "set a playing option (see below); may be repeated", addPlaying },
        { "--state", nullptr, "FILE", "restore a saved state first (--set and --play values then apply on top; not with --preset)",
          setStateFile },
        { "--save-state", nullptr, "FILE", "write the instrument's state after rendering", setSaveStateFile },
        { "--scale", nullptr, "FILE.scl", "play in a Scala scale (after --state, whose scale it replaces)",
          setScaleFile },
        { "--kbm", nullptr, "FILE.kbm", "lay the --scale out on the keys by a Scala keyboard mapping",
          setKeyboardMappingFile },
        { "--help", "-h", nullptr, "show this text", setHelp },
        { "--version", nullptr, nullptr, "show the instrument's name and version", setVersion },
    };
    return table;
}

const KnownOption* findOption(const juce::String& name)
{
    for (const auto& option : optionTable())
        if (name == option.longName || (option.shortName != nullptr && name == option.shortName))
            return &option;
    return nullptr;
}

// "--" ends the options: every argument after it is a file, even one whose name starts with "-".
constexpr const char* endOfOptions = "--";

// The arguments up to the end of the options.
juce::StringArray optionPart(const juce::StringArray& arguments)
{
    juce::StringArray part;
    for (const auto& argument : arguments)
    {
        if (argument == endOfOptions)
            break;
        part.add(argument);
    }
    return part;
}

bool asksForHelp(const juce::StringArray& arguments)
{
    const auto options = optionPart(arguments);
    return options.contains("--help") || options.contains("-h");
}

bool asksForVersion(const juce::StringArray& arguments)
{
    return optionPart(arguments).contains("--version");
}

bool isOption(const juce::String& argument)
{
    return argument.startsWithChar('-');
}

// Two named files that are one, however they are spelt; or a named file that standard output
// already goes to, when the WAV goes there.
bool namesTheSameFile(const std::optional<juce::File>& a, const std::optional<juce::File>& b)
{
    return a && b && leadToTheSamePlace(*a, *b);
}

bool isWhereTheWavGoes(const RenderOptions& options, const std::optional<juce::File>& file)
{
    if (! file)
        return false;
    return options.outputToStandardOutput ? standardOutputGoesTo(*file) : leadToTheSamePlace(*file, options.outputFile);
}
} // namespace

RenderOptions parseRenderOptions(const juce::StringArray& arguments)
{
    RenderOptions options;

    // Help, and after it the version, is shown whatever else is on the line, so that a
    // half-written command can ask for it.
    if (asksForHelp(arguments))
    {
        options.showHelp = true;
        return options;
    }
    if (asksForVersion(arguments))
    {
        options.showVersion = true;
        return options;
    }

    // Options that set one thing may be given once: a second would quietly win over the first.
    juce::StringArray given;
    auto optionsEnded = false;

    for (int index = 0; index < arguments.size(); ++index)
    {
        const auto& argument = arguments[index];

        if (! optionsEnded && argument == endOfOptions)
        {
            optionsEnded = true;
            continue;
        }

        if (optionsEnded || ! isOption(argument))
        {
            if (options.midiFile)
                throw UsageError(("only one MIDI file can be rendered at a time ('" + argument
                                  + "' is a second one)")
                                     .toStdString());
            options.midiFile = resolvePath("the MIDI file", argument);
            continue;
        }

        // "--rate=44100" is read as "--rate 44100".
        const auto hasInlineValue = argument.startsWith("--") && argument.containsChar('=');
        const auto name = hasInlineValue ? argument.upToFirstOccurrenceOf("=", false, false) : argument;

        const auto* option = findOption(name);
        if (option == nullptr)
            throw UsageError(("unknown option '" + name + "' (see --help)").toStdString());

        juce::String value;
        if (option->valueName != nullptr)
        {
            if (hasInlineValue)
                value = argument.fromFirstOccurrenceOf("=", false, false);
            else if (index + 1 < arguments.size())
                value = arguments[++index];
            else
                throw UsageError((name + " needs a value (" + option->valueName + ")").toStdString());
        }
        else if (hasInlineValue)
        {
            throw UsageError((name + " takes no value").toStdString());
        }

        // --set and --play are the options made to be repeated, one setting at a time.
        if (option->apply != addSetting && option->apply != addPlaying)
        {
            refuseSecond(given.contains(option->longName), name);
            given.add(option->longName);
        }

        option->apply(options, value);
    }

    // A factory preset sets every parameter, as a restored state does: one of the two would be lost.
    if (options.stateFile && options.presetIndex)
        throw UsageError("--state and --preset cannot be given together: each sets every parameter "
                         "(to change a restored state, add --set)");

    if (options.outputFile == juce::File() && ! options.outputToStandardOutput)
        throw UsageError("no output file given (add -o OUT.wav)");

    // "-o /dev/stdout" into a pipe is standard output, and is written as "-o -" is, with the
    // summary kept out of the pipe.
    if (! options.outputToStandardOutput && opensStandardOutput(options.outputFile))
    {
        options.outputToStandardOutput = true;
        options.outputFile = juce::File();
    }

    if (isWhereTheWavGoes(options, options.midiFile) || namesTheSameFile(options.midiFile, options.saveStateFile))
        throw UsageError("an output file would replace the MIDI file being read");

    // Saving the state over the one restored is fine: it is read whole before anything is written.
    if (isWhereTheWavGoes(options, options.stateFile))
        throw UsageError("the WAV file would replace the --state file being read");

    if (isWhereTheWavGoes(options, options.saveStateFile))
        throw UsageError("the WAV file and the --save-state file must be different files");

    if (options.keyboardMappingFile && ! options.scaleFile)
        throw UsageError("--kbm maps a scale onto the keys: give the scale with --scale too");
    for (const auto* input : { &options.scaleFile, &options.keyboardMappingFile })
        if (isWhereTheWavGoes(options, *input) || namesTheSameFile(*input, options.saveStateFile))
            throw UsageError(std::string("an output file would replace the ")
                             + (input == &options.scaleFile ? "--scale" : "--kbm") + " file being read");

    return options;
}

juce::String usageText()
{
    juce::String text;
    text << "Usage: lumenharp-render [options] [MIDI_FILE] -o OUT.wav\n"
         << "\n"
         << "Plays a Standard MIDI File (type 0 or 1) through Lumenharp and writes a stereo WAV file.\n"
         << "Without a MIDI file it plays a short demo phrase across all 13 bars.\n"
         << "\"--\" ends the options: what follows it is the MIDI file, even one named like an option.\n"
         << "The WAV holds the time up to the last MIDI event plus the tail, rounded up to a whole frame.\n"
         << "\n"
         << "Options:\n";

    // Wide enough for the longest option with its value, "-o, --output OUT.wav" and the like.
    constexpr int optionColumnWidth = 28;

    for (const auto& option : optionTable())
    {
        juce::String form = option.shortName != nullptr ? juce::String(option.shortName) + ", " : juce::String("    ");
        form << option.longName;
        if (option.valueName != nullptr)
            form << " " << option.valueName;
        text << "  " << form.paddedRight(' ', optionColumnWidth) << option.description << "\n";
    }

    text << "\n"
         << "Parameters for --set (range, default):\n";
    for (const auto& info : parameters::table)
    {
        text << "  " << juce::String(info.identifier).paddedRight(' ', optionColumnWidth) << formatRange(info) << ", "
             << formatNumber(info.defaultValue) << "\n";
    }
    text << presetHelpText();

    text << "\n"
         << "A value outside a parameter's range is limited to it, with a warning.\n"
         << "\n"
         << "Playing options for --play (values, default), set on top of a --state file:\n";
    for (const auto& info : playing::table)
        text << "  " << juce::String(info.identifier).paddedRight(' ', optionColumnWidth)
             << juce::String(playing::valueForms(info)) << ", " << juce::String(playing::formatValue(info, info.defaultValue))
             << "\n";
    text << "A choice may be named without its spaces (range=13bars).\n"
         << "\n"
         << "Exit status: 0 done; 1 the render failed (a file could not be read or written, or\n"
         << "is damaged); 2 the command line is wrong; 130 interrupted. A failed render leaves any\n"
         << "existing output file as it was.\n";
    return text;
}

juce::String versionText()
{
    return juce::String(JucePlugin_Name) + " " + LUMENHARP_VERSION_STRING;
}
} // namespace lumenharp::render
