#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What the user asked for on the command line, checked for form but not yet acted on: files
// are named here, not opened.
namespace lumenharp::render
{
enum class SampleFormat
{
    int24,
    float32
};

// One --set ID=VALUE: the identifier is known to the instrument and the value is a number;
// whether it lies inside the parameter's range is decided when it is applied.
struct ParameterSetting
{
    juce::String identifier;
    double value;
    juce::String typedValue; // as the user wrote it, for the warning when it has to be limited
};

// One --play ID=VALUE: a playing option and a value it can take, checked when parsed.
struct PlayingSetting
{
    juce::String identifier;
    float value;
};

// The defaults, shown by --help as well.
inline constexpr double defaultSampleRate = 48000.0;
inline constexpr int defaultBlockSize = 512;
inline constexpr double defaultTailSeconds = 3.0;
// Longer than any piece one renders in a sitting, short of filling a disk by mistake (an hour of
// 24-bit stereo at 48 kHz is about 1 GB); --max-length raises it.
inline constexpr double defaultLongestRenderSeconds = 3600.0;

// "-o -" names standard output.
inline constexpr const char* standardOutputName = "-";

struct RenderOptions
{
    std::optional<juce::File> midiFile; // none: the built-in demo phrase
    juce::File outputFile;              // set once parsing succeeds, unless the WAV goes to standard output
    bool outputToStandardOutput = false;
    double sampleRate = defaultSampleRate;
    int blockSize = defaultBlockSize;
    SampleFormat format = SampleFormat::int24;
    double tailSeconds = defaultTailSeconds;
    double longestRenderSeconds = defaultLongestRenderSeconds;
    std::optional<int> presetIndex;         // a factory preset, 0-based, applied before the settings
    std::vector<ParameterSetting> settings; // in command-line order; a later one wins
    std::vector<PlayingSetting> playing;    // --play, in command-line order; a later one wins
    std::optional<juce::File> stateFile;
    std::optional<juce::File> saveStateFile;
    std::optional<juce::File> scaleFile;           // a Scala scale, played instead of equal temperament
    std::optional<juce::File> keyboardMappingFile; // its keyboard mapping; only with a scale
    bool showHelp = false;
    bool showVersion = false;
};

// Reads the arguments after the program name. Relative paths are taken from the current folder.
// Throws UsageError with a one-line message when the command line is wrong.
RenderOptions parseRenderOptions(const juce::StringArray& arguments);

// The text --help prints: the form of the command, every option and every parameter.
juce::String usageText();

// The line --version prints: the instrument's name and version, "Lumenharp 1.0.0".
juce::String versionText();
} // namespace lumenharp::render
