// The renderer fed what a fuzzer or a careless script feeds it: deeply nested and unreadable
// state files, endless devices, pipes, a note days away, a crowd of notes on one tick, MIDI
// files of many tempo changes or tracks, every signal that would end it, while it reads, waits
// or works, links, pipes, full devices and a closed, stalled or abandoned standard output as
// outputs, names beyond ASCII or as long as a file system takes. Every case ends with a clear
// exit status and one line of message, never a crash or a hang, and a failed or stopped one
// leaves what was there before and no temporary file anywhere.

#include "HandMadeMidiFiles.h"
#include "RenderTestFiles.h"
#include "RenderToolRunner.h"
#include "parameters/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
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
    // The tool's temporary folder, so that a file left there is seen.
    ASSERT_TRUE(folder.getChildFile("tmp").createDirectory().wasOk());
}

// What is on the tool's standard output: a file, nothing, or a pipe whose reader takes the first
// kilobyte and closes it (as "| head -c 1000" does), or takes nothing until the tool has ended.
enum class StandardOutput
{
    file,
    fileInTheFolder, // stdout.bin beside the outputs, where an output may be told to go as well
    closed,
    readerLeavesEarly,
    readerStalls,
    readerTakesAll
};

// The name of standard output's file when it is in the folder.
constexpr const char* standardOutputInTheFolder = "stdout.bin";

// What happens to the tool while it runs, besides its arguments.
struct Treatment
{
    int signal = 0; // sent once the tool is surely waiting or working
    bool readPipe = false;
    StandardOutput standardOutput = StandardOutput::file;
    // Started in a folder removed before it runs, as after "mkdir d; cd d; rmdir ../d".
    bool workingFolderGone = false;
};

// The folder the tool starts in and that is gone when it runs.
constexpr const char* goneFolder = "gone";

// Bytes a reader that leaves early takes first.
constexpr size_t bytesReadBeforeLeaving = 1000;

struct Outcome
{
    int exitCode = -1;
    juce::MemoryBlock standardOutput;
    juce::String standardError;
    juce::MemoryBlock pipeBytes; // what a reader of out.fifo received
};

// Fills the pipe's buffer, then waits with it full: the tool's next write blocks.
bool waitUntilFull(int readEnd, pid_t child)
{
    const auto capacity = fcntl(readEnd, F_GETPIPE_SZ);
    for (;;)
    {
        int waiting = 0;
        if (ioctl(readEnd, FIONREAD, &waiting) == 0 && waiting >= capacity)
            return true;
        // Whether it has ended, leaving it to be waited for.
        siginfo_t ended {};
        if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0)
            return false;
        juce::Thread::sleep(10);
    }
}

juce::MemoryBlock readAll(int readEnd)
{
    juce::MemoryOutputStream received;
    constexpr size_t chunkBytes = 4096;
    char chunk[chunkBytes];
    for (ssize_t count; (count = read(readEnd, chunk, sizeof(chunk))) > 0;)
        received.write(chunk, static_cast<size_t>(count));
    return received.getMemoryBlock();
}

// Starts the tool in the folder, treats it as the case says, reads out.fifo when asked, and waits.
Outcome runTool(const juce::File& folder, const std::vector<std::string>& arguments, const Treatment& treatment)
{
    const auto outFile = treatment.standardOutput == StandardOutput::fileInTheFolder
                             ? folder.getChildFile(standardOutputInTheFolder)
                             : folder.getSiblingFile(folder.getFileName() + ".stdout");
    const auto errFile = folder.getSiblingFile(folder.getFileName() + ".stderr");
    const auto temporaryFolder = folder.getChildFile("tmp").getFullPathName().toStdString();

    std::vector<std::string> argv { LUMENHARP_RENDER_PATH };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (auto& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const auto throughAPipe = treatment.standardOutput == StandardOutput::readerLeavesEarly
                              || treatment.standardOutput == StandardOutput::readerStalls
                              || treatment.standardOutput == StandardOutput::readerTakesAll;
    int outputPipe[2] { -1, -1 };
    if (throughAPipe && pipe(outputPipe) != 0)
        ADD_FAILURE() << "no pipe";

    const auto child = fork();
    if (child == 0)
    {
        const auto in = open("/dev/null", O_RDONLY);
        const auto out = throughAPipe ? outputPipe[1]
                                      : open(outFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto err = open(errFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(folder.getFullPathName().toRawUTF8()) != 0)
            _exit(127);
        if (treatment.workingFolderGone
            && (mkdir(goneFolder, 0755) != 0 || chdir(goneFolder) != 0 || rmdir(folder.getChildFile(goneFolder).getFullPathName().toRawUTF8()) != 0))
            _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (throughAPipe)
            close(outputPipe[0]);
        if (treatment.standardOutput == StandardOutput::closed)
            close(STDOUT_FILENO);
        setenv("TMPDIR", temporaryFolder.c_str(), 1);
        execv(pointers.front(), pointers.data());
        _exit(127);
    }

    Outcome outcome;
    if (throughAPipe)
        close(outputPipe[1]);

    std::thread outputReader;
    if (treatment.standardOutput == StandardOutput::readerTakesAll)
        outputReader = std::thread([&] { outcome.standardOutput = readAll(outputPipe[0]); });

    std::thread pipeReader;
    if (treatment.readPipe)
        pipeReader = std::thread([&] { folder.getChildFile("out.fifo").loadFileAsData(outcome.pipeBytes); });

    if (treatment.standardOutput == StandardOutput::readerLeavesEarly)
    {
        char firstBytes[bytesReadBeforeLeaving];
        size_t taken = 0;
        while (taken < sizeof(firstBytes))
        {
            const auto count = read(outputPipe[0], firstBytes + taken, sizeof(firstBytes) - taken);
            if (count <= 0)
                break;
            taken += static_cast<size_t>(count);
        }
        outcome.standardOutput.append(firstBytes, taken);
        close(outputPipe[0]);
    }

    if (treatment.signal != 0)
    {
        if (treatment.standardOutput == StandardOutput::readerStalls)
            waitUntilFull(outputPipe[0], child);
        else
            juce::Thread::sleep(signalDelayMilliseconds);
        kill(child, treatment.signal);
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

    if (outputReader.joinable())
    {
        outputReader.join();
        close(outputPipe[0]);
    }
    else if (treatment.standardOutput == StandardOutput::readerStalls)
    {
        // Everything the tool wrote is in the pipe now; the reader takes it all at last.
        outcome.standardOutput = readAll(outputPipe[0]);
        close(outputPipe[0]);
    }
    else if (! throughAPipe)
    {
        outFile.loadFileAsData(outcome.standardOutput);
    }

    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

void noTemporaryFiles(const juce::File& folder)
{
    for (const auto& name : namesIn(folder))
        EXPECT_FALSE(juce::String(name).startsWithChar('.')) << "temporary file left: " << name;
    EXPECT_TRUE(namesIn(folder.getChildFile("tmp")).empty()) << "temporary file left in the temporary folder";
}

void noOutput(const juce::File& folder, const Outcome&)
{
    for (const auto* name : { "out.wav", "out.state", "a.wav", "b.wav", "real.wav" })
        EXPECT_FALSE(folder.getChildFile(name).exists()) << name;
    noTemporaryFiles(folder);
}

const juce::String earlierWav = "an earlier render";
const juce::String earlierState = "an earlier state";

void earlierOutputsKept(const juce::File& folder, const Outcome&)
{
    EXPECT_EQ(folder.getChildFile("out.wav").loadFileAsString(), earlierWav);
    EXPECT_EQ(folder.getChildFile("out.state").loadFileAsString(), earlierState);
    noTemporaryFiles(folder);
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

void stateFileKept(const juce::File& folder, const Outcome&)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE(folder.getChildFile("good.state").loadFileAsData(bytes));
    EXPECT_EQ(bytes, stateBlock(stateWithDamping("0.4")));
    noOutput(folder, {});
}

// As long a name as the file system takes (255 bytes, the limit of Linux's file systems), and
// one byte longer.
constexpr size_t longestNameBytes = 255;
const std::string wavEnding = ".wav";
const std::string longestName = std::string(longestNameBytes - wavEnding.size(), 'n') + wavEnding;
const std::string overlongName = std::string(longestNameBytes + 1 - wavEnding.size(), 'n') + wavEnding;

void longestNameWritten(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile(longestName)));
    noTemporaryFiles(folder);
}

constexpr mode_t ownerOnly = 0600;

void permissionsKept(const juce::File& folder, const Outcome&)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("out.wav")));
    struct stat status {};
    ASSERT_EQ(stat(folder.getChildFile("out.wav").getFullPathName().toRawUTF8(), &status), 0);
    constexpr mode_t permissionBits = 0777;
    EXPECT_EQ(status.st_mode & permissionBits, ownerOnly);
    noTemporaryFiles(folder);
}

// The message names exactly the bytes the reader received, or none.
void truthfulAboutWhatWentOut(const juce::File& folder, const Outcome& outcome)
{
    const auto received = outcome.standardOutput.getSize();
    if (received == 0)
        EXPECT_TRUE(outcome.standardError.contains("nothing was written")) << outcome.standardError;
    else
        EXPECT_TRUE(outcome.standardError.contains(juce::String(received) + " bytes of the WAV file had gone to "
                                                   "standard output"))
            << received << " bytes received; " << outcome.standardError;
    noOutput(folder, outcome);
}

// The names the cases below would have written outside their folder, or as a file where a
// folder was named.
const juce::String rootOutput = "/lumenharp-render-hostile-test.wav";

void nothingAtTheRoot(const juce::File& folder, const Outcome& outcome)
{
    EXPECT_FALSE(juce::File(rootOutput).exists()) << rootOutput;
    noOutput(folder, outcome);
}

void noFileWhereAFolderWasNamed(const juce::File& folder, const Outcome& outcome)
{
    for (const auto* name : { "newdir", "newstate" })
        EXPECT_FALSE(folder.getChildFile(name).exists()) << name;
    noOutput(folder, outcome);
}

// The summary names the file on one line, its line break shown as a space, and the file is there
// under its real name.
void writtenUnderANameWithALineBreak(const juce::File& folder, const Outcome& outcome)
{
    EXPECT_TRUE(isFiniteWav(folder.getChildFile("new\nline.wav")));
    EXPECT_TRUE(outcome.standardOutput.toString().contains("new line.wav")) << outcome.standardOutput.toString();
}

using Prepare = void (*)(const juce::File& folder);

void nothingMore(const juce::File&) {}

// A folder with a second name, and a link to a file not made yet.
void linksToOnePlace(const juce::File& folder)
{
    const auto real = folder.getChildFile("dir");
    ASSERT_TRUE(real.createDirectory().wasOk());
    ASSERT_TRUE(real.createSymbolicLink(folder.getChildFile("dirlink"), true));
    ASSERT_TRUE(folder.getChildFile("new.wav").createSymbolicLink(folder.getChildFile("dangling.wav"), true));
}

void nothingMadeThroughTheLinks(const juce::File& folder, const Outcome& outcome)
{
    EXPECT_FALSE(folder.getChildFile("dir/out.wav").exists());
    EXPECT_FALSE(folder.getChildFile("new.wav").exists());
    noOutput(folder, outcome);
}

void earlierOutputs(const juce::File& folder)
{
    ASSERT_TRUE(folder.getChildFile("out.wav").replaceWithText(earlierWav));
    ASSERT_TRUE(folder.getChildFile("out.state").replaceWithText(earlierState));
}

void earlierPrivateOutput(const juce::File& folder)
{
    const auto wav = folder.getChildFile("out.wav");
    ASSERT_TRUE(wav.replaceWithText(earlierWav));
    ASSERT_EQ(chmod(wav.getFullPathName().toRawUTF8(), ownerOnly), 0);
}

void goodState(const juce::File& folder)
{
    const auto state = folder.getChildFile("good.state");
    writeBytes(state, stateBlock(stateWithDamping("0.4")));
    ASSERT_EQ(link(state.getFullPathName().toRawUTF8(), folder.getChildFile("alias.state").getFullPathName().toRawUTF8()),
              0);
}

// The framework's reader took 20 s over 100,000 tempo changes, the square of their number; at
// twice that, the square would outlast the hang limit many times over.
// A MIDI file whose name looks like an option.
void midiFileNamedLikeAnOption(const juce::File& folder)
{
    ASSERT_TRUE(folder.getChildFile("tune.mid").copyFileTo(folder.getChildFile("-x.mid")));
}

constexpr int manyChanges = 200000;
void tempoChanges(const juce::File& folder)
{
    writeBytes(folder.getChildFile("tempo.mid"), manyTempoChanges(manyChanges));
}

constexpr int manyTracks = 1000;
constexpr int notesPerTrack = 1000;
void crowdedTracks(const juce::File& folder)
{
    writeBytes(folder.getChildFile("tracks.mid"), manyTracksOfNotes(manyTracks, notesPerTrack));
}

// Enough of the longest delta times at the slowest tick for a count of frames to overflow.
constexpr int eventsBeyondCounting = 45000;
void agesApart(const juce::File& folder)
{
    writeBytes(folder.getChildFile("ages.mid"), eventsAgesApart(eventsBeyondCounting));
}

void sequencerQuirks(const juce::File& folder)
{
    MidiFileShape trailing;
    constexpr int paddingBytes = 3; // as some sequencers pad a file to an even or a block length
    trailing.trailingBytes.setSize(paddingBytes, true);
    writeBytes(folder.getChildFile("trailing.mid"), standardMidiFile(trailing, { oneNoteTrack() }));

    MidiFileShape longHeader;
    constexpr juce::uint32 extraBytes = 4;
    longHeader.extraHeaderBytes = extraBytes;
    writeBytes(folder.getChildFile("long-header.mid"), standardMidiFile(longHeader, { oneNoteTrack() }));
}

struct HostileCase
{
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* mentioned; // what the one line on stderr must hold
    Check check;
    Prepare prepare = nothingMore;
    Treatment treatment = {};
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
    row.prepare(folder);

    const auto outcome = runTool(folder, row.arguments, row.treatment);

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
        if (row.treatment.standardOutput == StandardOutput::file
            || row.treatment.standardOutput == StandardOutput::fileInTheFolder)
        {
            EXPECT_EQ(outcome.standardOutput.getSize(), 0u);
        }
    }
    row.check(folder, outcome);
}

const std::vector<std::string> quick { "--tail", "0.1" };

std::vector<std::string> with(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), quick.begin(), quick.end());
    return arguments;
}

// Long enough that the signal surely comes while it works.
const std::vector<std::string> longRender { "-o", "out.wav", "--tail", "3000" };

const Treatment terminated { SIGTERM };
const Treatment readingThePipe { 0, true };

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
        HostileCase { "SignalDuringALongRender", longRender, interrupted, "interrupted", noOutput, nothingMore,
                      terminated },
        HostileCase { "SignalWhileWaitingOnAPipe", with({ "--state", "wait.fifo", "-o", "out.wav" }), interrupted,
                      "interrupted", noOutput, nothingMore, terminated },
        HostileCase { "OutputThroughASymbolicLink", with({ "-o", "link.wav" }), success, "link.wav",
                      writtenThroughTheLink },
        HostileCase { "OutputIntoANamedPipe", with({ "-o", "out.fifo" }), success, "out.fifo", pipeReceivedTheWav,
                      nothingMore, readingThePipe },
        HostileCase { "OutputToStandardOutput", with({ "-o", "-" }), success, "standard output",
                      standardOutputHoldsTheWav },
        HostileCase { "FileNameBeyondAscii", with({ "Übung ♪.mid", "-o", "out.wav" }), failure, "Übung ♪.mid",
                      noOutput },
        HostileCase { "StateIsAFolder", with({ "--state", "a-folder", "-o", "out.wav" }), failure,
                      "is a folder", noOutput },
        HostileCase { "OutputGivenTwice", with({ "-o", "a.wav", "-o", "b.wav" }), usage, "-o was given twice",
                      noOutput }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Files that cost the framework's reader the square of their size, and files whose times go
// further than a count of frames can.
INSTANTIATE_TEST_SUITE_P(
    LargeMidiFiles, RenderToolUnderHostileInput,
    testing::Values(
        HostileCase { "TwoHundredThousandTempoChanges", with({ "tempo.mid", "-o", "out.wav" }), success, "out.wav",
                      finiteSound, tempoChanges },
        // Refused for its length once read whole: playing two million notes is not what is tried.
        HostileCase { "AThousandTracksOfAThousandNotes", with({ "tracks.mid", "-o", "out.wav", "--max-length", "0.5" }),
                      failure, "would last 0:00:01", noOutput, crowdedTracks },
        HostileCase { "SignalWhileReadingTempoChanges", { "tempo.mid", "-o", "out.wav", "--tail", "3000" },
                      interrupted, "interrupted", noOutput, tempoChanges, terminated },
        HostileCase { "LongerThanAFrameCountHolds", with({ "ages.mid", "-o", "out.wav" }), failure,
                      "longer than the --max-length limit", noOutput, agesApart },
        HostileCase { "BytesAfterTheLastTrack", with({ "trailing.mid", "-o", "out.wav" }), success, "out.wav",
                      finiteSound, sequencerQuirks },
        HostileCase { "HeaderLongerThanSixBytes", with({ "long-header.mid", "-o", "out.wav" }), success, "out.wav",
                      finiteSound, sequencerQuirks }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What a failed or stopped render leaves behind, and where it writes.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RenderToolUnderHostileInput,
    testing::Values(
        HostileCase { "StateCannotBeWrittenAfterTheWav", with({ "tune.mid", "-o", "out.wav", "--save-state", "/dev/full" }),
                      failure, "/dev/full", earlierOutputsKept, earlierOutputs },
        HostileCase { "SignalWhileTheStateWaitsForAReader",
                      with({ "tune.mid", "-o", "out.wav", "--save-state", "out.fifo" }), interrupted,
                      "nothing was written", earlierOutputsKept, earlierOutputs, terminated },
        HostileCase { "ReaderOfStandardOutputLeavesEarly", with({ "-o", "-" }), failure, "broken pipe", noOutput,
                      nothingMore, { 0, false, StandardOutput::readerLeavesEarly } },
        HostileCase { "SignalWhileAReaderStalls", with({ "-o", "-" }), interrupted, "interrupted",
                      truthfulAboutWhatWentOut, nothingMore, { SIGINT, false, StandardOutput::readerStalls } },
        HostileCase { "StandardOutputClosed", with({ "-o", "-" }), failure, "standard output: it is closed", noOutput,
                      nothingMore, { 0, false, StandardOutput::closed } },
        HostileCase { "WavOverTheStateBeingRead", with({ "--state", "good.state", "-o", "good.state" }), usage,
                      "--state file", stateFileKept, goodState },
        HostileCase { "WavOverAHardLinkToTheState", with({ "--state", "good.state", "-o", "alias.state" }), usage,
                      "--state file", stateFileKept, goodState },
        HostileCase { "LongestNameTheFileSystemTakes", with({ "-o", longestName }), success, longestName.c_str(),
                      longestNameWritten },
        HostileCase { "NameLongerThanTheFileSystemTakes", with({ "-o", overlongName }), failure,
                      "longer than the file system allows", noOutput },
        HostileCase { "ReplacedFileKeepsItsPermissions", with({ "-o", "out.wav" }), success, "out.wav",
                      permissionsKept, earlierPrivateOutput },
        // Either would have put the state where the WAV had just gone, and reported the WAV.
        HostileCase { "StateOverTheFileStandardOutputGoesTo", with({ "-o", "-", "--save-state", standardOutputInTheFolder }),
                      usage, "must be different files", noOutput, nothingMore,
                      { 0, false, StandardOutput::fileInTheFolder } },
        HostileCase { "StateAndWavInOneFolderByTwoNames", with({ "-o", "dirlink/out.wav", "--save-state", "dir/out.wav" }),
                      usage, "must be different files", nothingMadeThroughTheLinks, linksToOnePlace },
        HostileCase { "StateWhereALinkToNoFileLeads", with({ "-o", "dangling.wav", "--save-state", "new.wav" }), usage,
                      "must be different files", nothingMadeThroughTheLinks, linksToOnePlace },
        HostileCase { "OutputToDevStdoutIntoAPipe", with({ "-o", "/dev/stdout" }), success, "standard output",
                      standardOutputHoldsTheWav, nothingMore, { 0, false, StandardOutput::readerTakesAll } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A careless user's command line: paths that cannot be placed or name folders, options that
// contradict or repeat each other, numbers in another base. Each is refused before anything is
// read or written; what is meant in a usual way ("--" before a file named like an option) works.
const Treatment workingFolderGone { 0, false, StandardOutput::file, true };
INSTANTIATE_TEST_SUITE_P(
    CarelessUser, RenderToolUnderHostileInput,
    testing::Values(
        HostileCase { "RelativeOutputFromADeletedWorkingFolder", with({ "-o", rootOutput.toStdString().substr(1) }),
                      usage, "working folder no longer exists", nothingAtTheRoot, nothingMore, workingFolderGone },
        HostileCase { "RelativeInputFromADeletedWorkingFolder", with({ "tune.mid", "-o", "-" }), usage,
                      "working folder no longer exists", nothingAtTheRoot, nothingMore, workingFolderGone },
        HostileCase { "OutputNamingANewFolder", with({ "-o", "newdir/" }), usage, "not a folder ('newdir/')",
                      noFileWhereAFolderWasNamed },
        HostileCase { "OutputNamingAnOldFileAsAFolder", with({ "tune.mid", "-o", "out.wav/", "--save-state", "out.state" }),
                      usage, "not a folder ('out.wav/')", earlierOutputsKept, earlierOutputs },
        HostileCase { "OutputNamingTheFolderItself", with({ "-o", "a-folder/." }), usage, "not a folder", noOutput },
        HostileCase { "SavedStateNamingANewFolder", with({ "-o", "out.wav", "--save-state", "newstate/" }), usage,
                      "not a folder ('newstate/')", noFileWhereAFolderWasNamed },
        HostileCase { "MidiFileNamedAsAFolder", with({ "tune.mid/", "-o", "out.wav" }), usage, "not a folder ('tune.mid/')",
                      noOutput },
        HostileCase { "StateFileNamedAsAFolder", with({ "--state", "good.state/", "-o", "out.wav" }), usage,
                      "not a folder ('good.state/')", stateFileKept, goodState },
        HostileCase { "StateThenPreset", with({ "--state", "good.state", "--preset", "2", "-o", "out.wav" }), usage,
                      "--state and --preset cannot be given together", stateFileKept, goodState },
        HostileCase { "PresetThenState", with({ "--preset", "2", "--state", "good.state", "-o", "out.wav" }), usage,
                      "--state and --preset cannot be given together", stateFileKept, goodState },
        HostileCase { "RateInHexadecimal", with({ "--rate", "0x1F40", "-o", "out.wav" }), usage, "not '0x1F40'", noOutput },
        HostileCase { "SettingInHexadecimal", with({ "--set", "delayTime=0x10", "-o", "out.wav" }), usage,
                      "'0x10' is not a number", noOutput },
        HostileCase { "RateGivenTwice", with({ "--rate", "44100", "--rate", "48000", "-o", "out.wav" }), usage,
                      "--rate was given twice", noOutput },
        HostileCase { "FormatGivenTwice", with({ "--format", "int24", "--format=float32", "-o", "out.wav" }), usage,
                      "--format was given twice", noOutput },
        HostileCase { "PresetGivenTwice", with({ "--preset", "1", "--preset", "2", "-o", "out.wav" }), usage,
                      "--preset was given twice", noOutput },
        HostileCase { "MidiFileNamedLikeAnOptionAfterTheEndOfOptions", { "--tail", "0.1", "-o", "out.wav", "--", "-x.mid" }, success,
                      "out.wav", finiteSound, midiFileNamedLikeAnOption },
        HostileCase { "LineBreakInTheNameOfTheOutput", with({ "-o", "new\nline.wav" }), success, "new line.wav",
                      writtenUnderANameWithALineBreak }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Every signal that would end the program stops the render cleanly instead.
INSTANTIATE_TEST_SUITE_P(
    Signals, RenderToolUnderHostileInput,
    testing::Values(HostileCase { "Interrupt", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGINT } },
                    HostileCase { "HangUp", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGHUP } },
                    HostileCase { "Quit", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGQUIT } },
                    HostileCase { "User1", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGUSR1 } },
                    HostileCase { "User2", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGUSR2 } },
                    HostileCase { "Alarm", longRender, interrupted, "interrupted", noOutput, nothingMore, { SIGALRM } },
                    HostileCase { "CpuTimeLimit", longRender, interrupted, "interrupted", noOutput, nothingMore,
                                  { SIGXCPU } },
                    HostileCase { "FirstRealTime", longRender, interrupted, "interrupted", noOutput, nothingMore,
                                  { SIGRTMIN } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });
} // namespace
} // namespace lumenharp::test
