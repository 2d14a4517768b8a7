#pragma once

// The WAV file's integer samples, worked out as the framework's writer works them out.
namespace lumenharp::render::integersamples
{
// Each sample as the framework's writer turns it into an integer before keeping its top bits:
// full scale and beyond pinned to the ends, the rest scaled to 32 bits and rounded to the
// nearest, ties to even (its roundToInt), in double precision; so the file's bytes are the
// framework's. One loop the compiler runs on several samples at once, where the framework
// converts them one call at a time.
void convert(const float* samples, int* integers, int numSamples) noexcept;
} // namespace lumenharp::render::integersamples
