#pragma once

// Prefixed to a tool's command line, this runs it on the C library's plain maths paths: on a
// processor with fused multiply-add the library picks versions of exp, sin, pow and the like that
// round differently, and its tunables switch those off. A tool whose output is the same both ways
// makes the same files on a processor with or without the features. Names the library does not
// know (other processors) are ignored.
inline constexpr const char* plainMathsEnvironment = "env GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4,-AVX512F";
