// A saved state block as a host hands it back, from a project file anyone may have damaged.
// Whatever the bytes, the restore returns, every parameter holds a finite value inside its
// range, and the next save writes a block the restore reads again.

#include "engine/Parameters.h"
#include "engine/SavedState.h"
#include "engine/UntrustedXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>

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
};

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
    lumenharp::savedstate::restore(holder.apvts, holder.factoryPresetIndex, data, sizeInBytes);

    for (const auto& info : lumenharp::parameters::table)
    {
        const auto value = holder.apvts.getRawParameterValue(info.identifier)->load();
        check(std::isfinite(value) && value >= info.minimum && value <= info.maximum);
    }

    juce::MemoryBlock saved;
    lumenharp::savedstate::write(holder.apvts, holder.factoryPresetIndex, saved);
    check(lumenharp::untrustedxml::parseStateBlock(saved.getData(), static_cast<int>(saved.getSize())) != nullptr);
    return 0;
}
