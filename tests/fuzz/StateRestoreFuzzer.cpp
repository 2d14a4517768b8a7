// A saved state block as a host hands it back, from a project file anyone may have damaged.
// Whatever the bytes, the restore returns, every parameter and every playing option holds a
// finite value inside its range, and the next save writes a block the restore reads again into the same state, which
// saves to the same bytes. Those bytes are the framework's own writer's, checked against it while
// the state is small enough for the framework's save, which slows with the square of its size.

#include "parameters/Parameters.h"
#include "parameters/PlayingOptionValues.h"
#include "engine/SavedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// The instrument's parameter tree on a processor that makes no sound: the restore touches
// nothing else.
class ParameterHolder : public juce::AudioProcessor
{
public:
    ParameterHolder()
        : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
          apvts(*this, nullptr, "LumenharpState", lumenharp::parameters::createParameterLayout())
    {
    }

    const juce::String getName() const override { return "Lumenharp"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    juce::AudioProcessorValueTreeState apvts;
    std::atomic<int> factoryPresetIndex { 0 };
    lumenharp::playing::SharedOptions options;
};

std::vector<float> optionValues(const lumenharp::playing::SharedOptions& options)
{
    std::vector<float> values;
    for (int i = 0; i < lumenharp::playing::numOptions; ++i)
        values.push_back(options.get(lumenharp::playing::optionAt(i)));
    return values;
}

// Inputs up to this size are also saved with the framework's writer, whose time grows with the
// square of the attributes on one element: a few thousand attributes at most, saved in
// milliseconds.
constexpr std::size_t largestInputForTheFrameworksSave = 16 * 1024;

void check(bool holds)
{
    if (! holds)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and never torn down: the fuzzer ends the process from inside its own exit path.
    [[maybe_unused]] static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    static auto& holder = *new ParameterHolder();

    const auto sizeInBytes = static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
    lumenharp::savedstate::restore(holder.apvts, holder.factoryPresetIndex, holder.options, data, sizeInBytes);

    for (const auto& info : lumenharp::parameters::table)
    {
        const auto value = holder.apvts.getRawParameterValue(info.identifier)->load();
        check(std::isfinite(value) && value >= info.minimum && value <= info.maximum);
    }
    for (const auto& info : lumenharp::playing::table)
        check(lumenharp::playing::isValidValue(info, holder.options.get(lumenharp::playing::optionAt(lumenharp::playing::indexOf(info)))));

    juce::MemoryBlock saved;
    lumenharp::savedstate::write(holder.apvts, holder.factoryPresetIndex, holder.options, saved);

    if (size <= largestInputForTheFrameworksSave)
    {
        const auto state = lumenharp::savedstate::savedTree(holder.apvts, holder.factoryPresetIndex, holder.options);
        juce::MemoryBlock frameworkSaved;
        juce::AudioProcessor::copyXmlToBinary(*state.createXml(), frameworkSaved);
        check(saved == frameworkSaved);
    }

    const auto presetIndex = holder.factoryPresetIndex.load();
    std::vector<float> values;
    for (const auto& info : lumenharp::parameters::table)
        values.push_back(holder.apvts.getRawParameterValue(info.identifier)->load());

    const auto options = optionValues(holder.options);

    check(lumenharp::savedstate::restore(holder.apvts, holder.factoryPresetIndex, holder.options, saved.getData(),
                                         static_cast<int>(saved.getSize())));
    check(holder.factoryPresetIndex.load() == presetIndex);
    check(optionValues(holder.options) == options);
    for (size_t i = 0; i < values.size(); ++i)
        check(holder.apvts.getRawParameterValue(lumenharp::parameters::table[i].identifier)->load() == values[i]);

    juce::MemoryBlock savedAgain;
    lumenharp::savedstate::write(holder.apvts, holder.factoryPresetIndex, holder.options, savedAgain);
    check(savedAgain == saved);
    return 0;
}
