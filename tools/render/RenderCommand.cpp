#include "RenderCommand.h"

#include "DemoPhrase.h"
#include "Interruption.h"
#include "MidiSchedule.h"
#include "NumberParsing.h"
#include "OfflineRender.h"
#include "PendingFile.h"
#include "PlayingSettings.h"
#include "ProcessorSetup.h"
#include "Publication.h"
#include "RenderError.h"
#include "Progress.h"
#include "RenderLength.h"
#include "ScaleFiles.h"
#include "StateFile.h"
#include "WavOutput.h"
#include "plugin/LumenharpAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumenharp::render
{
namespace
{
MidiSchedule loadSchedule(const RenderOptions& options)
{
    if (options.midiFile)
        return readMidiSchedule(*options.midiFile, options.sampleRate);
    return scheduleFromSequence(makeDemoPhrase(), options.sampleRate);
}

std::optional<SavedStateFile> loadState(const RenderOptions& options)
{
    if (options.stateFile)
        return readStateFile(*options.stateFile);
    return std::nullopt;
}

// Hours, minutes and seconds, as a user thinks of a long render: "77:40:27".
juce::String clockTime(double seconds)
{
    constexpr int secondsPerMinute = 60;
    constexpr int secondsPerHour = 3600;
    // Far past any limit, and still inside a 64-bit count of seconds: a MIDI file of the largest
    // size, its ticks as slow as they go, lasts less.
    constexpr double longestTimeShown = 1.0e17;
    const auto whole = static_cast<juce::int64>(std::ceil(std::min(seconds, longestTimeShown)));
    return juce::String(whole / secondsPerHour) + ":"
           + juce::String(whole % secondsPerHour / secondsPerMinute).paddedLeft('0', 2) + ":"
           + juce::String(whole % secondsPerMinute).paddedLeft('0', 2);
}

// Refused before any output is opened: a stray event far out in a MIDI file would otherwise
// fill the disk with silence. Checked in seconds, before any count of frames is made, so that
// no length is too large to count: a file's events can lie further out than a 64-bit count of
// frames reaches.
void checkLength(const RenderOptions& options, double seconds)
{
    if (! (seconds <= options.longestRenderSeconds))
        throw RenderFailure(("the render would last " + clockTime(seconds) + " (h:mm:ss), longer than the "
                             + "--max-length limit of " + formatNumber(options.longestRenderSeconds)
                             + " s; raise --max-length to render it")
                                .toStdString());
}
} // namespace

RenderSummary runRender(const RenderOptions& options)
{
    const auto schedule = loadSchedule(options);
    const auto savedState = loadState(options);
    const auto scale = readScaleFiles(options);
    checkLength(options, schedule.lastEventSeconds + options.tailSeconds);
    const RenderPlan plan { options.sampleRate, options.blockSize,
                            renderLengthInFrames(schedule.lastEventSeconds, options.tailSeconds, options.sampleRate) };

    WavOutput wav(options.outputFile, options.sampleRate, options.format, options.outputToStandardOutput);
    std::optional<PendingFile> stateOutput;
    if (options.saveStateFile)
        stateOutput.emplace(*options.saveStateFile, "state file");

    LumenharpAudioProcessor processor;
    setUpProcessor(processor, savedState, options.presetIndex, options.settings);
    applyPlayingSettings(processor, options.playing);
    if (scale)
        processor.synth.sharedTuning.use(*scale);

    {
        Progress progress(plan.totalFrames, plan.sampleRate);
        renderOffline(
            processor, schedule, plan, [&](const juce::AudioBuffer<float>& block) { wav.write(block); },
            [&](juce::int64 framesDone) {
                stopIfInterrupted();
                progress.update(framesDone);
            });
        progress.finish();
    }

    wav.close();
    if (stateOutput)
    {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        stateOutput->writeAll(state);
    }

    // Both files are complete; only now does either replace what was at its path.
    stopIfInterrupted();
    std::vector<PendingFile*> outputs { &wav.pendingFile() };
    if (stateOutput)
        outputs.push_back(&*stateOutput);
    publishTogether(outputs);

    return { options.outputFile, options.outputToStandardOutput, plan.totalFrames, plan.sampleRate };
}
} // namespace lumenharp::render
