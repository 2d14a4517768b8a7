#include "RenderCommand.h"

#include "DemoPhrase.h"
#include "Interruption.h"
#include "MidiSchedule.h"
#include "OfflineRender.h"
#include "PendingFile.h"
#include "ProcessorSetup.h"
#include "Progress.h"
#include "RenderLength.h"
#include "StateFile.h"
#include "WavOutput.h"
#include "engine/LumenharpAudioProcessor.h"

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
} // namespace

RenderSummary runRender(const RenderOptions& options)
{
    const auto schedule = loadSchedule(options);
    const auto savedState = loadState(options);
    const RenderPlan plan { options.sampleRate, options.blockSize,
                            renderLengthInFrames(schedule.lastEventSeconds, options.tailSeconds, options.sampleRate) };

    WavOutput wav(options.outputFile, options.sampleRate, options.format);
    std::optional<PendingFile> stateOutput;
    if (options.saveStateFile)
        stateOutput.emplace(*options.saveStateFile, "state file");

    LumenharpAudioProcessor processor;
    setUpProcessor(processor, savedState, options.presetIndex, options.settings);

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
        stateOutput->writeAndClose(state);
    }

    // Both files are complete; only now does either replace what was at its path.
    stopIfInterrupted();
    wav.moveIntoPlace();
    if (stateOutput)
        stateOutput->moveIntoPlace();

    return { options.outputFile, plan.totalFrames, plan.sampleRate };
}
} // namespace lumenharp::render
