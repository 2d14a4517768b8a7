#pragma once

namespace lumenharp::testing
{
// The frequency, in hertz, of the strongest partial within 80 cents either side of expectedHz:
// the peak of the Hann-windowed spectrum of all numSamples samples, found on a fine grid and then
// refined. For a decaying tone of half a second or more it is accurate to well under a twentieth
// of a cent, and a little reverb or soft saturation does not move it.
double measureFundamentalHz(const float* samples, int numSamples, double sampleRate, double expectedHz);

// How far hz lies above referenceHz, in cents (negative below).
double centsBetween(double hz, double referenceHz);
} // namespace lumenharp::testing
