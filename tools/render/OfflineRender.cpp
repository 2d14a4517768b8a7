#include "OfflineRender.h"

#include <algorithm>

namespace lumenharp::render
{
void renderOffline(juce::AudioProcessor& processor, const MidiSchedule& schedule, const RenderPlan& plan,
                   const std::function<void(const juce::AudioBuffer<float>&)>& writeBlock,
                   const std::function<void(juce::int64 framesDone)>& afterBlock)
{
    processor.setNonRealtime(true);
    processor.setRateAndBufferSizeDetails(plan.sampleRate, plan.blockSize);
    processor.prepareToPlay(plan.sampleRate, plan.blockSize);

    const auto channels = std::max(processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> storage(channels, plan.blockSize);
    juce::MidiBuffer midi;
    auto nextEvent = schedule.events.begin();

    for (juce::int64 blockStart = 0; blockStart < plan.totalFrames;)
    {
        const auto length = static_cast<int>(std::min<juce::int64>(plan.blockSize, plan.totalFrames - blockStart));

        midi.clear();
        for (; nextEvent != schedule.events.end() && nextEvent->sample < blockStart + length; ++nextEvent)
            midi.addEvent(nextEvent->message, static_cast<int>(nextEvent->sample - blockStart));

        // A view of the first frames of the storage, so the last, shorter block allocates nothing.
        juce::AudioBuffer<float> block(storage.getArrayOfWritePointers(), channels, length);
        processor.processBlock(block, midi);
        writeBlock(block);

        blockStart += length;
        afterBlock(blockStart);
    }

    processor.releaseResources();
}
} // namespace lumenharp::render
