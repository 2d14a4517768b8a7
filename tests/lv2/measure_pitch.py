#!/usr/bin/env python3
"""Checks a recording of one struck bar: that it sounds, and that its fundamental lies within a
tolerance of the expected pitch.

usage: measure_pitch.py RECORDING.wav EXPECTED_HZ [TOLERANCE_CENTS]

The recording is a 32-bit float WAV file. The onset is the first sample whose magnitude passes a
small threshold; the measurement skips the mallet's contact noise after it and takes the peak of
the Hann-windowed spectrum of the left channel near the expected pitch, on a fine grid first and
then refined by golden-section search. Only the standard library is used.
"""
import cmath
import math
import struct
import sys

ONSET_LEVEL = 0.001      # well above silence (exact zeros), far below any struck note
AUDIBLE_PEAK = 0.05      # a note at a moderate velocity peaks far above this
CONTACT_SECONDS = 0.02   # the mallet's contact noise is over by then
MEASURE_SECONDS = 0.5    # long enough for a bin width of 2 Hz, refined far below a cent
SEARCH_CENTS = 80.0      # the neighbouring semitone's partial stays out of reach
GRID_STEPS_PER_BIN = 4   # the Hann main lobe is four bins wide: the grid cannot miss it
REFINE_TO_BINS = 1e-6    # a millionth of a bin: far below a thousandth of a cent


def read_float_wav(path):
    """The sample rate and the left channel of a 32-bit float WAV file."""
    with open(path, "rb") as file:
        data = file.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    offset, rate, channels, samples = 12, None, None, None
    while offset + 8 <= len(data):
        chunk, size = data[offset:offset + 4], struct.unpack_from("<I", data, offset + 4)[0]
        body = data[offset + 8:offset + 8 + size]
        if chunk == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body)
            bits = struct.unpack_from("<H", body, 14)[0]
            if tag != 3 or bits != 32:  # 3: IEEE float
                raise ValueError(f"{path} does not hold 32-bit float samples")
        elif chunk == b"data":
            samples = struct.unpack(f"<{size // 4}f", body)
        offset += 8 + size + (size & 1)  # chunks are padded to an even size
    if rate is None or samples is None:
        raise ValueError(f"{path} lacks a format or data chunk")
    return rate, list(samples[0::channels])


def power_at(windowed, hz, rate):
    step = cmath.exp(-2j * math.pi * hz / rate)
    phase, total = 1 + 0j, 0j
    for sample in windowed:
        total += sample * phase
        phase *= step
    return abs(total) ** 2


def fundamental(samples, rate, expected_hz):
    n = len(samples)
    windowed = [s * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) for i, s in enumerate(samples)]
    low = expected_hz * 2 ** (-SEARCH_CENTS / 1200)
    high = expected_hz * 2 ** (SEARCH_CENTS / 1200)
    bin_hz = rate / n
    step = bin_hz / GRID_STEPS_PER_BIN
    grid = [low + k * step for k in range(int((high - low) / step) + 1)]
    best = max(grid, key=lambda hz: power_at(windowed, hz, rate))

    a, b = best - step, best + step
    inv_phi = (math.sqrt(5) - 1) / 2
    while b - a > REFINE_TO_BINS * bin_hz:
        c, d = b - inv_phi * (b - a), a + inv_phi * (b - a)
        if power_at(windowed, c, rate) > power_at(windowed, d, rate):
            b = d
        else:
            a = c
    return (a + b) / 2


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    path, expected = argv[1], float(argv[2])
    tolerance = float(argv[3]) if len(argv) == 4 else 1.0

    rate, left = read_float_wav(path)
    peak = max((abs(s) for s in left), default=0.0)
    if peak < AUDIBLE_PEAK:
        print(f"FAIL: the recording is silent or nearly so (peak {peak:.5f})")
        return 1
    onset = next(i for i, s in enumerate(left) if abs(s) > ONSET_LEVEL)
    start = onset + int(CONTACT_SECONDS * rate)
    end = start + int(MEASURE_SECONDS * rate)
    if end > len(left):
        print(f"FAIL: the note starts too late to measure (onset at sample {onset} of {len(left)})")
        return 1

    measured = fundamental(left[start:end], rate, expected)
    cents = 1200 * math.log2(measured / expected)
    verdict = "ok" if abs(cents) <= tolerance else "FAIL"
    print(f"{verdict}: peak {peak:.3f}, onset at sample {onset}, fundamental {measured:.4f} Hz, "
          f"{cents:+.3f} cents from {expected:.4f} Hz (tolerance {tolerance} cents)")
    return 0 if verdict == "ok" else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
