/*
 * Swaps between two pitch tables so that voices can read without a lock while a new scale is put
 * in place. Writers take the mutex, fill the spare table and then switch current to it; readers
 * count themselves in and check current again before they trust the table.
 */
#include "tuning/SharedTuning.h"

#include <thread>

namespace lumenharp::tuning
{
NotePitch SharedTuning::pitchOf(int note) const noexcept
{
    if (note < 0 || note > highestNote)
        return {};

    for (;;)
    {
        const auto index = current.load();
        // The count must rise before current is read again: either the writer sees the count and
        // waits, or this thread sees the swap and retries.
        readers[static_cast<std::size_t>(index)].fetch_add(1);
        // Counted before the writer looked, or the writer has since swapped: the table is whole
        // either way when `current` still names it.
        if (current.load() == index)
        {
            const auto pitch = tables[static_cast<std::size_t>(index)][static_cast<std::size_t>(note)];
            readers[static_cast<std::size_t>(index)].fetch_sub(1);
            return pitch;
        }
        readers[static_cast<std::size_t>(index)].fetch_sub(1);
    }
}

// Call with writing held, or two writers could fill the same spare table. The store comes last, so
// readers are never sent to a half-written table.
void SharedTuning::publish(const NotePitches& notes)
{
    const auto spare = 1 - current.load();
    while (readers[static_cast<std::size_t>(spare)].load() != 0)
        std::this_thread::yield();
    tables[static_cast<std::size_t>(spare)] = notes;
    current.store(spare);
}

void SharedTuning::use(const LoadedScale& loaded)
{
    const std::lock_guard<std::mutex> lock(writing);
    publish(loaded.notes);
    scale = loaded;
}

void SharedTuning::clear()
{
    const std::lock_guard<std::mutex> lock(writing);
    // Without a scale the current table is already equal-tempered.
    if (! scale)
        return;
    publish(equalTemperedPitches());
    scale.reset();
}

std::optional<LoadedScale> SharedTuning::loadedScale() const
{
    const std::lock_guard<std::mutex> lock(writing);
    return scale;
}

LoadedScaleReading loadScale(SharedTuning& tuning, std::string_view scaleText,
                             std::optional<std::string_view> keyboardMappingText)
{
    auto reading = readLoadedScale(scaleText, keyboardMappingText);
    if (reading.problem == LoadedScaleReading::Problem::none)
        tuning.use(reading.scale);
    return reading;
}

const SharedTuning& equalTemperament()
{
    static const SharedTuning table;
    return table;
}
} // namespace lumenharp::tuning
