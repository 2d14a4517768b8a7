#pragma once

#include "tuning/LoadedScale.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

// The tuning every voice of one instrument reads: equal temperament, or a loaded scale. Set from
// the message thread (the window), a host's thread (a state restore) or the renderer, never from
// the audio thread; read by the voices on the audio thread without a lock or an allocation.
namespace lumenharp::tuning
{
class SharedTuning
{
public:
    SharedTuning() = default;
    SharedTuning(const SharedTuning&) = delete;
    SharedTuning& operator=(const SharedTuning&) = delete;

    // The audio thread's read: the key's pitch from one whole table, the one in use when the read
    // began or the one that replaced it, never a mix of the two. A key outside 0 to 127 is
    // equal-tempered.
    NotePitch pitchOf(int note) const noexcept;

    // Plays the scale from now on. Waits only while a voice is reading the spare table, a few
    // nanoseconds at a time.
    void use(const LoadedScale& scale);
    // Back to equal temperament.
    void clear();

    // The scale in use, for the saved state and the window; nothing under equal temperament.
    std::optional<LoadedScale> loadedScale() const;

private:
    void publish(const NotePitches& notes);

    // Two tables: voices read the current one while a new scale is written into the other, and a
    // voice announces its read in its table's count so that the writer never overwrites it.
    std::array<NotePitches, 2> tables { equalTemperedPitches(), equalTemperedPitches() };
    std::atomic<int> current { 0 };
    mutable std::array<std::atomic<int>, 2> readers {};

    mutable std::mutex writing; // serialises writers and guards `scale`; the audio thread never takes it
    std::optional<LoadedScale> scale;
};

// Reads the pair and plays it when it is a usable scale; otherwise the tuning stays exactly as it
// was, and the reading says why.
LoadedScaleReading loadScale(SharedTuning& tuning, std::string_view scaleText,
                             std::optional<std::string_view> keyboardMappingText);

// Equal temperament for a voice made outside a synthesiser; never changed.
const SharedTuning& equalTemperament();
} // namespace lumenharp::tuning
