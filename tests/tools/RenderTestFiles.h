#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <optional>

// Files the renderer's tests feed it, and readers for what it writes.
namespace lumenharp::test
{
// A type 1 file of two tracks at 960 ticks per quarter note. The first track holds the tempo:
// 120 beats per minute, then 60 from tick 1920 (one second in). The second holds one note, C5
// at velocity 100, from tick 2880 to tick 3840: two and three seconds in. A reader that ignored
// the tempo change would place the note at 1.5 seconds.
inline constexpr double tempoChangeNoteOnSeconds = 2.0;
inline constexpr double tempoChangeLastEventSeconds = 3.0;
// The file's header can claim another type, for a type the renderer must refuse.
void writeTempoChangeMidiFile(const juce::File& file, int midiFileType = 1);

struct WavContents
{
    int channels;
    double sampleRate;
    int bitsPerSample;
    bool floatingPoint;
    juce::AudioBuffer<float> samples;
};

// Fails the test and returns nothing when the file is not a WAV file the framework can read.
std::optional<WavContents> readWav(const juce::File& file);

float peakOf(const juce::AudioBuffer<float>& samples);

// The first frame where either channel rises above the threshold, or -1 when none does.
int firstFrameAbove(const juce::AudioBuffer<float>& samples, float threshold);

// A parameter's value in a state block saved by --save-state, or nothing if it is not there.
std::optional<double> savedParameterValue(const juce::File& stateFile, const juce::String& identifier);
} // namespace lumenharp::test
