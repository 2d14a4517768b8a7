// What a host waits for at each project save and load, for states of many attributes on the
// root (a damaged or hostile project may hold tens of thousands): the instrument's own save, the
// framework's save of the same tree it replaced (whose time grows with the square of the
// attributes), and the restore.

#include "plugin/LumenharpAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
juce::MemoryBlock stateWithRootAttributes(int count)
{
    std::string text = "<LumenharpState factoryPreset=\"2\"";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    text += "><PARAM id=\"damping\" value=\"0.5\"/></LumenharpState>";

    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    out.writeInt(static_cast<int>(text.size()) + 1);
    out.write(text.data(), text.size());
    out.writeByte(0);
    return out.getMemoryBlock();
}

void restoredWith(LumenharpAudioProcessor& processor, int attributes)
{
    const auto block = stateWithRootAttributes(attributes);
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

void saveManyAttributes(benchmark::State& state)
{
    LumenharpAudioProcessor processor;
    restoredWith(processor, static_cast<int>(state.range(0)));
    juce::MemoryBlock saved;
    for (auto _ : state)
    {
        processor.getStateInformation(saved);
        benchmark::DoNotOptimize(saved.getData());
    }
    state.counters["KB"] = static_cast<double>(saved.getSize()) / 1024.0;
}

void frameworkSaveManyAttributes(benchmark::State& state)
{
    LumenharpAudioProcessor processor;
    restoredWith(processor, static_cast<int>(state.range(0)));
    juce::MemoryBlock saved;
    for (auto _ : state)
    {
        auto tree = processor.apvts.copyState();
        tree.setProperty("factoryPreset", processor.factoryPresetIndex.load(), nullptr);
        juce::AudioProcessor::copyXmlToBinary(*tree.createXml(), saved);
        benchmark::DoNotOptimize(saved.getData());
    }
}

void restoreManyAttributes(benchmark::State& state)
{
    LumenharpAudioProcessor processor;
    const auto block = stateWithRootAttributes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
}
} // namespace

// 90,000 attributes are the 979 KB state that froze a host for a minute and a half.
BENCHMARK(saveManyAttributes)->Arg(10000)->Arg(30000)->Arg(90000)->Arg(270000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frameworkSaveManyAttributes)->Arg(10000)->Arg(30000)->Arg(90000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(restoreManyAttributes)->Arg(10000)->Arg(90000)->Arg(270000)->Unit(benchmark::kMillisecond)->UseRealTime();
