// The renderer fed what a fuzzer or a careless script feeds it: deeply nested and unreadable
// state files, endless devices, pipes, a note days away, a crowd of notes on one tick, signals
// while it waits or works, links, pipes and standard output as outputs, names beyond ASCII.
// Every case ends with a clear exit status and one line of message, never a crash or a hang.

#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "engine/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumenharp::test
{
namespace
{
constexpr int success = 0;
constexpr int failure = 1;
constexpr int usage = 2;
constexpr int interrupted = 130;

// Far beyond any of these runs (each takes well under a second); only a hang gets near it, and
// then the tool is killed and the case fails instead of stalling the suite.
constexpr int hangSeconds = 30;

// A signal comes this long after the start, when the tool is surely waiting or rendering.
constexpr int signalDelayMilliseconds = 300;

void writeBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
}

juce::MemoryBlock stateBlock(const std::string& xmlText)
{
    juce::MemoryOutputStream out;
    constexpr size_t magicBytes = 4;
    out.write("VC2!", magicBytes);
    out.writeInt(static_cast<int>(xmlText.size()));
    out.write(xmlText.data(), xmlText.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

std::string stateWithDamping(const std::string& dampingValue)
{
    return "<LumenharpState factoryPreset=\"0\"><PARAM id=\"damping\" value=\"" + dampingValue
           + "\"/><PARAM id=\"reverbMix\" value=\"0.6\"/></LumenharpState>";
}

// Ninety thousand attributes on the root in 979 KB, just inside the largest state the tool reads:
// the framework's save of those took from seconds to a minute and a half.
constexpr int manyAttributes = 90000;

std::string stateWithManyAttributes()
{
    std::string text = "<LumenharpState factoryPreset=\"0\"";
    for (int i = 0; i < manyAttributes; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text + "><PARAM id=\"damping\" value=\"0.5\"/></LumenharpState>";
}

// A single-track file at 960 ticks per quarter note holding the given note-ons, all at one tick.
void writeNotesAtOneTick(const juce::File& file, int notes, double tick)
{
    constexpr int ticksPerQuarterNote = 960;
    constexpr int lowestBar = 60;
    constexpr int barsSpan = 22;
    constexpr juce::uint8 velocity = 100;
    juce::MidiMessageSequence track;
    for (int i = 0; i < notes; ++i)
        track.addEvent(juce::MidiMessage::noteOn(1, lowestBar + i % barsSpan, velocity), tick);
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote(ticksPerQuarterNote);
    midiFile.addTrack(track);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk());
    ASSERT_TRUE(midiFile.writeTo(stream, 0));
}

void makeFifo(const juce::File& file)
{
    ASSERT_EQ(mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0) << file.getFullPathName();
}

void writeInputFiles(const juce::File& folder)
{
    writeTempoChangeMidiFile(folder.getChildFile("tune.mid"));

    constexpr int hostileDepth = 50000;
    std::string deep = "<LumenharpState>";
    for (int level = 0; level < hostileDepth; ++level)
        deep += "<n>";
    for (int level = 0; level < hostileDepth; ++level)
        deep += "</n>";
    writeBytes(folder.getChildFile("deep.state"), stateBlock(deep + "</LumenharpState>"));

    writeBytes(folder.getChildFile("nan.state"), stateBlock(stateWithDamping("nan")));
    writeBytes(folder.getChildFile("abc.state"), stateBlock(stateWithDamping("abc")));
    // "O" spelt in two bytes, which the framework read as "O" and wrote back cut short.
    writeBytes(folder.getChildFile("overlong.state"), stateBlock("<LumenharpState a\xc1\x8f=\"1\"/>"));
    writeBytes(folder.getChildFile("many.state"), stateBlock(stateWithManyAttributes()));

    // The last tick a MIDI file's delta times can reach: at 120 beats per minute, days away.
    constexpr double farthestTick = 0x0FFFFFFF;
    writeNotesAtOneTick(folder.getChildFile("far.mid"), 1, farthestTick);
    constexpr int crowd = 100000;
    writeNotesAtOneTick(folder.getChildFile("crowd.mid"), crowd, 0.0);

    // Found by the fuzzer: a header counting time in frames of no ticks made every time infinite.
    juce::MemoryOutputStream smpte;
    smpte.write("MThd", 4);
    smpte.writeIntBigEndian(6);
    smpte.writeShortBigEndian(0);
    smpte.writeShortBigEndian(1);
    smpte.writeShortBigEndian(static_cast<short>(0x8000));
    smpte.write("MTrk", 4);
    const unsigned char noteAndEnd[] = { 0x00, 0x90, 0x3c, 0x64, 0x10, 0x80, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00 };
    smpte.writeIntBigEndian(static_cast<int>(sizeof(noteAndEnd)));
    smpte.write(noteAndEnd, sizeof(noteAndEnd));
    writeBytes(folder.getChildFile("no-ticks.mid"), smpte.getMemoryBlock());

    makeFifo(folder.getChildFile("wait.fifo"));
    makeFifo(folder.getChildFile("out.fifo"));
    ASSERT_TRUE(folder.getChildFile("real.wav").createSymbolicLink(folder.getChildFile("link.wav"), true));
    ASSERT_TRUE(folder.getChildFile("a-folder").createDirectory().wasOk());
}

struct Outcome
{
    int exitCode = -1;
    juce::MemoryBlock standardOutput;
    juce::String standardError;
    juce::MemoryBlock pipeBytes; // what a reader of out.fifo received
};

// Starts the tool in the folder, optionally signals it, reads out.fifo when asked, and waits.
Outcome runTool(const juce::File& folder, const std::vector<std::string>& arguments, bool signalIt, bool readPipe)
{
    const auto outFile = folder.getSiblingFile(folder.getFileName() + ".stdout");
    const auto errFile = folder.getSiblingFile(folder.getFileName() + ".stderr");

    std::vector<std::string> argv { LUMENHARP_RENDER_PATH };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const auto child = fork();
    if (child == 0)
    {
        const auto in = open("/dev/null", O_RDONLY);
        const auto out = open(outFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto err = open(errFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.getFullPathName().toRawUTF8()) != 0)
            _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(pointers.front(), pointers.data());
        _exit(127);
    }

    Outcome outcome;
    std::thread pipeReader;
    if (readPipe)
        pipeReader = std::thread([&] { folder.getChildFile("out.fifo").loadFileAsData(outcome.pipeBytes); });

    if (signalIt)
    {
        juce::Thread::sleep(signalDelayMilliseconds);
        kill(child, SIGTERM);
    }

    int status = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + hangSeconds * 1000u;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the renderer hung and was killed";
            break;
        }
        juce::Thread::sleep(10);
    }

    if (pipeReader.joinable())
    {
        // A tool that never opened the pipe leaves the reader waiting: open it once to end that.
        const auto writer = open(folder.getChildFile("out.fifo").getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
        pipeReader.join();
    }

    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outFile.loadFileAsData(outcome.standardOutput);
    outcome.standardError = errFile.loadFileAsString();
    return outcome;
}

bool isFiniteWav(const juce::File& file)
{
    const auto wav = readWav(file);
    if (! wav)
        return false;
    for (int channel = 0; channel < wav->samples.getNumChannels(); ++channel)
        for (int frame = 0; frame < wav->samples.getNumSamples(); ++frame)
            if (! std::isfinite(wav->samples.getSample(channel, frame)))
                return false;
    return peakOf(wav->samples) > 0.0f;
}

using Check = void (*)(const juce::File& folder, const Outcome& outcome);

void noOutput(const juce::File& folder, const Outcome&)
{
    for (const auto* name : { "out.wav", "out.state", "a.wav", "b.wav", "real.wav" })
        EXPECT_FALSE(folder.getChildFile(name).exists()) << name;
    for (const auto& name : namesIn(folder))
        EXPECT_FALSE(juce::String(name).startsWithChar('.')) << "temporary file left: " << name;
}

// The unreadable damping reads as missing: it keeps the fresh instrument's value, the default.
void soundWithTheStateApplied(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("out.wav"))) << "samples must be finite and not all silent";
    const auto saved = folder.getChildFile("out.state");
    EXPECT_FALSE(saved.loadFileAsString().containsIgnoreCase("nan"));
    const auto defaultDamping = static_cast<double>(parameters::find("damping")->defaultValue);
    EXPECT_NEAR(savedParameterValue(saved, "damping").value_or(-1.0), defaultDamping, 1e-6);
    EXPECT_NEAR(savedParameterValue(saved, "reverbMix").value_or(-1.0), 0.6, 1e-6);
}

void everyAttributeSavedBack(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("out.wav")));
    juce::MemoryBlock block;
    ASSERT_TRUE(folder.getChildFile("out.state").loadFileAsData(block));
    const std::string saved(static_cast<const char*>(block.getData()), block.getSize());
    EXPECT_NE(saved.find("<LumenharpState factoryPreset=\"0\" a0=\"1\" a1=\"1\""), std::string::npos);
    EXPECT_NE(saved.find(" a" + std::to_string(manyAttributes - 1) + "=\"1\"><PARAM "), std::string::npos);
    EXPECT_NEAR(savedParameterValue(folder.getChildFile("out.state"), "damping").value_or(-1.0), 0.5, 1e-6);
}

void finiteSound(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("out.wav")));
}

void writtenThroughTheLink(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(folder.getChildFile("link.wav").isSymbolicLink());
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("real.wav")));
}

bool startsAsWav(const juce::MemoryBlock& bytes)
{
    constexpr size_t headerBytes = 44;
    return bytes.getSize() > headerBytes && std::memcmp(bytes.getData(), "RIFF", 4) == 0
           && std::memcmp(static_cast<const char*>(bytes.getData()) + 8, "WAVE", 4) == 0;
}

void pipeReceivedTheWav(const juce::File& folder, const Outcome& outcome)
{
    struct stat status {};
    ASSERT_EQ(lstat(folder.getChildFile("out.fifo").getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe was replaced";
    EXPECT_TRUE(startsAsWav(outcome.pipeBytes));
}

void standardOutputHoldsTheWav(const juce::File& folder, const Outcome& outcome)
{
    EXPECT_TRUE(startsAsWav(outcome.standardOutput));
    const auto copy = folder.getChildFile("copy.wav");
    writeBytes(copy, outcome.standardOutput);
    EXPECT_TRUE(isFiniteWav(copy));
    EXPECT_TRUE(outcome.standardError.contains("standard output")) << outcome.standardError;
}

struct HostileCase
{
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* mentioned; // what the one line on stderr must hold
    Check check;
    bool signalIt = false;
    bool readPipe = false;
};

void PrintTo(const HostileCase& row, std::ostream* stream) { *stream << row.name; }

class RenderToolUnderHostileInput : public testing::TestWithParam<HostileCase>
{
};

TEST_P(RenderToolUnderHostileInput, EndsWithAClearStatusAndMessage)
{
    const auto& row = GetParam();
    const auto folder = freshTestFolder();
    writeInputFiles(folder);

    const auto outcome = runTool(folder, row.arguments, row.signalIt, row.readPipe);

    EXPECT_EQ(outcome.exitCode, row.exitCode) << outcome.standardError;
    // A failure's line is on stderr; a success's summary on stdout, or on stderr when stdout
    // carries the WAV itself.
    const auto writesWavToStandardOutput = row.exitCode == success && outcome.standardError.isNotEmpty();
    const auto message = row.exitCode != success || writesWavToStandardOutput
                             ? outcome.standardError
                             : outcome.standardOutput.toString();
    const auto lines = juce::StringArray::fromLines(message.trimEnd());
    ASSERT_EQ(lines.size(), 1) << message;
    EXPECT_TRUE(lines[0].contains(juce::String::fromUTF8(row.mentioned))) << lines[0];
    if (row.exitCode != success)
    {
        EXPECT_TRUE(lines[0].startsWith("lumenharp-render: ")) << lines[0];
        EXPECT_EQ(outcome.standardOutput.getSize(), 0u);
    }
    row.check(folder, outcome);
}

const std::vector<std::string> quick { "--tail", "0.1" };

std::vector<std::string> with(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), quick.begin(), quick.end());
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RenderToolUnderHostileInput,
    testing::Values(
        HostileCase { "StateNestedFiftyThousandDeep", with({ "--state", "deep.state", "-o", "out.wav" }), failure,
                      "nests more than", noOutput },
        HostileCase { "StateValueNotANumber",
                      with({ "--state", "nan.state", "-o", "out.wav", "--format", "float32", "--save-state",
                             "out.state" }),
                      success, "out.wav", soundWithTheStateApplied },
        HostileCase { "StateValueLetters",
                      with({ "--state", "abc.state", "-o", "out.wav", "--format", "float32", "--save-state",
                             "out.state" }),
                      success, "out.wav", soundWithTheStateApplied },
        HostileCase { "StateWithAnOverlongName", with({ "--state", "overlong.state", "-o", "out.wav" }), failure,
                      "does not parse", noOutput },
        HostileCase { "StateOfNinetyThousandAttributes",
                      with({ "--state", "many.state", "-o", "out.wav", "--save-state", "out.state" }), success,
                      "out.wav", everyAttributeSavedBack },
        HostileCase { "StateFromAnEndlessDevice", with({ "--state", "/dev/zero", "-o", "out.wav" }), failure,
                      "far too large", noOutput },
        HostileCase { "NoteDaysAway", with({ "far.mid", "-o", "out.wav" }), failure, "--max-length", noOutput },
        HostileCase { "LongerThanALimitGiven", { "tune.mid", "-o", "out.wav", "--max-length", "5" }, failure,
                      "--max-length limit of 5 s", noOutput },
        HostileCase { "LimitRaisedByTheOption", { "tune.mid", "-o", "out.wav", "--max-length", "7" }, success,
                      "out.wav", finiteSound },
        HostileCase { "FramesOfNoTicks", with({ "no-ticks.mid", "-o", "out.wav" }), failure, "gives a tick no length",
                      noOutput },
        HostileCase { "HundredThousandNotesOnOneTick", with({ "crowd.mid", "-o", "out.wav" }), success, "out.wav",
                      finiteSound },
        HostileCase { "SignalDuringALongRender", { "-o", "out.wav", "--tail", "3000" }, interrupted, "interrupted",
                      noOutput, true },
        HostileCase { "SignalWhileWaitingOnAPipe", with({ "--state", "wait.fifo", "-o", "out.wav" }), interrupted,
                      "interrupted", noOutput, true },
        HostileCase { "OutputThroughASymbolicLink", with({ "-o", "link.wav" }), success, "link.wav",
                      writtenThroughTheLink },
        HostileCase { "OutputIntoANamedPipe", with({ "-o", "out.fifo" }), success, "out.fifo", pipeReceivedTheWav,
                      false, true },
        HostileCase { "OutputToStandardOutput", with({ "-o", "-" }), success, "standard output",
                      standardOutputHoldsTheWav },
        HostileCase { "FileNameBeyondAscii", with({ "Übung ♪.mid", "-o", "out.wav" }), failure, "Übung ♪.mid",
                      noOutput },
        HostileCase { "StateIsAFolder", with({ "--state", "a-folder", "-o", "out.wav" }), failure,
                      "is a folder", noOutput },
        HostileCase { "OutputGivenTwice", with({ "-o", "a.wav", "-o", "b.wav" }), usage, "-o was given twice",
                      noOutput }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace lumenharp::test
