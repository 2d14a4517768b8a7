#pragma once

namespace lumenharp::recordings
{
// The closed tube under the bar, tuned to its fundamental. It soaks up the fundamental's energy
// over a few of its own time constants and radiates it far better than the bar does, so the
// fundamental swells after the strike and settles louder.
struct Swell
{
    double gain; // the envelope's factor once the tube has filled, less 1
    double rate; // per second: how fast the tube fills, its own decay rate less the bar's
};

// The swell that lifts the fundamental's envelope by peakDecibels at its top, for a tube of
// quality factor q at hz and a fundamental that decays by 60 dB in ringSeconds.
Swell swellFor(double hz, double q, double ringSeconds, double peakDecibels);

// The envelope e^(-decay t) ((1 + gain) - gain e^(-rate t)) of a fundamental ringing for
// ringSeconds with this swell, at t seconds; and the top it reaches.
double swellEnvelope(const Swell& swell, double ringSeconds, double t);
double swellPeak(const Swell& swell, double ringSeconds);
} // namespace lumenharp::recordings
