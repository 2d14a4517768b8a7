// A MIDI file handed to the renderer. Whatever the bytes, reading either refuses the file with a
// message or returns a schedule in time order with finite times, quickly and in memory in
// proportion to the file, however large the fuzzer lets the file grow.

#include "tools/render/MidiSchedule.h"
#include "tools/render/RenderError.h"

#include <cmath>
#include <cstdint>

namespace
{
void check(bool holds)
{
    if (! holds)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr double sampleRate = 48000.0;
    static const auto file = juce::File::createTempFile("lumenharp-fuzz.mid");

    check(file.replaceWithData(data, size));
    try
    {
        const auto schedule = lumenharp::render::readMidiSchedule(file, sampleRate);
        check(std::isfinite(schedule.lastEventSeconds) && schedule.lastEventSeconds >= 0.0);
        // Every event takes at least two bytes of the file (a delta time and a data byte), so the
        // schedule holds no more events than the file has byte pairs: memory in proportion.
        check(schedule.events.size() <= size / 2);
        for (size_t i = 1; i < schedule.events.size(); ++i)
            check(schedule.events[i - 1].sample <= schedule.events[i].sample);
    }
    catch (const lumenharp::render::RenderFailure& refusal)
    {
        check(std::string(refusal.what()).find("MIDI file") != std::string::npos);
    }
    return 0;
}
