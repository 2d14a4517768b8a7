#include "OfflineRender.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lumenharp::render
{
namespace
{
// The framework's MidiBuffer looks for each new event's place from its first event on, so a
// block holding many events on one sample would cost their number squared. The schedule is in
// time order already, so each event is appended after the last one, in the buffer's own layout:
// the sample position (32 bits), the message's size (16 bits), then its bytes.
void appendInOrder(juce::MidiBuffer& midi, const juce::MidiMessage& message, int samplePosition)
{
    const auto size = message.getRawDataSize();
    if (size <= 0 || size > std::numeric_limits<juce::uint16>::max())
        return;

    const auto start = midi.data.size();
    midi.data.insertMultiple(start, 0, static_cast<int>(sizeof(juce::int32) + sizeof(juce::uint16)) + size);
    auto* bytes = midi.data.begin() + start;
    juce::writeUnaligned<juce::int32>(bytes, samplePosition);
    bytes += sizeof(juce::int32);
    juce::writeUnaligned<juce::uint16>(bytes, static_cast<juce::uint16>(size));
    bytes += sizeof(juce::uint16);
    std::memcpy(bytes, message.getRawData(), static_cast<size_t>(size));
}
} // namespace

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
            appendInOrder(midi, nextEvent->message, static_cast<int>(nextEvent->sample - blockStart));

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
