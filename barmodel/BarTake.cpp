#include "BarTake.h"

#include "Resonator.h"
#include "Xorshift.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumenharp::recordings
{
namespace
{
constexpr double pi = 3.14159265358979323846;
// ln(1000): a mode that falls by 60 dB in T seconds decays at ln(1000) / T per second.
constexpr double ln1000 = 6.90775527898213705205;

// Where a bar sits in the range: 0 for C4, 1 for A5, by semitones; the concert range's bars lie
// below 0 (down to C2) and above 1 (up to C7).
constexpr double lowestNote = 60.0;
constexpr double rangeSemitones = 21.0; // C4 to A5

double placeOf(const RecordedBar& bar)
{
    return (bar.rootNote - lowestNote) / rangeSemitones;
}

// Straight in decibels (or in log time) from the low end of the range to the high end.
double across(double place, double low, double high)
{
    return low + (high - low) * place;
}

double geometricAcross(double place, double low, double high)
{
    return low * std::pow(high / low, place);
}

double decibelsToGain(double decibels)
{
    return std::pow(10.0, decibels / 20.0);
}

double cents(double value)
{
    return std::exp2(value / 1200.0); // 1200 cents to the octave
}

// A value either side of 1 by between `least` and `most` (as fractions), the side by chance.
double spreadFactor(Xorshift& random, double least, double most)
{
    const double amount = random.nextBetween(least, most);
    return random.nextBipolar() < 0.0 ? 1.0 - amount : 1.0 + amount;
}

double signedBetween(Xorshift& random, double least, double most)
{
    const double amount = random.nextBetween(least, most);
    return random.nextBipolar() < 0.0 ? -amount : amount;
}

// --- The fundamental ---------------------------------------------------------------------------
// Its ring, resonator included, falls from about 2 s on C4 through 1.1 s on A4 to 0.8 s on A5:
// the loss factor of rosewood makes a mode's ring time shrink with frequency, and the short
// tubes of the high bars drain them faster. In between the ring follows the notes in log time
// (A4 lies 9 semitones up); each bar rings up to 7 % longer or shorter than the line.
constexpr double c4RingSeconds = 2.2;
constexpr double a4RingSeconds = 1.2;
constexpr double a5RingSeconds = 0.82;
constexpr double a4Semitones = 9.0;
constexpr double ringSpread = 0.07;

// Below C4, on the concert range's larger bars, the ring grows more slowly than over the
// recorded octave and a half, as the square root of the wavelength: it doubles over the two
// octaves down to C2, to some 4.4 s. Above A5 it keeps falling along the A4 to A5 line, to about
// 0.5 s on C7.
constexpr double semitonesPerDoubledRingBelowC4 = 24.0;

double fundamentalRingOf(const RecordedBar& bar)
{
    const double semitones = bar.rootNote - lowestNote;
    if (semitones < 0.0)
        return c4RingSeconds * std::exp2(-semitones / semitonesPerDoubledRingBelowC4);
    if (semitones <= a4Semitones)
        return geometricAcross(semitones / a4Semitones, c4RingSeconds, a4RingSeconds);
    return geometricAcross((semitones - a4Semitones) / (rangeSemitones - a4Semitones), a4RingSeconds, a5RingSeconds);
}

// --- The resonator -----------------------------------------------------------------------------
// Quality factor 21 on the long tube of C4 to 50 on A5's short one, each tube up to 4 % off, so
// every tube lies within 20 to 52: the low tube decays with a time constant of about 26 ms, the
// high one of about 18 ms. It takes 40 % of the fundamental's losses (35 % to 45 %), so the bar
// alone would ring some 65 % longer. Tuned flat of the bar, by 0.65 of the tube's bandwidth on C4
// and 0.45 on A5 (some 8 to 9 Hz), as makers tune it to keep the ring long, it fills within a few
// tens of milliseconds and the two settle without a beat: the fundamental's top comes some 45 ms
// after the strike on C4 and 31 ms on A5. Its mouth radiates the fundamental as much better than
// the bar as makes the fundamental swell 8.7 to 9.4 dB over the bar's own level at the strike:
// some 6 to 9 dB over the sound once the mallet has left, 4 ms in.
constexpr double lowTubeQ = 21.0;
constexpr double highTubeQ = 50.0;
constexpr double tubeQSpread = 0.04;
constexpr double tubeShare = 0.4;
constexpr double tubeShareSpread = 0.05;
constexpr double lowTubeDetuning = -1.3;
constexpr double highTubeDetuning = -0.9;
constexpr double leastBloomDb = 8.7;
constexpr double mostBloomDb = 9.4;

// Beyond the recorded range the tube's quality factor goes on in proportion, not in a straight
// line, which would leave the long tubes of the lowest bars none: some 8 on C2 and 93 on C7.
double tubeQAt(double place)
{
    if (place < 0.0)
        return geometricAcross(place, lowTubeQ, highTubeQ);
    if (place > 1.0)
        return highTubeQ * std::pow(highTubeQ / lowTubeQ, place - 1.0);
    return across(place, lowTubeQ, highTubeQ);
}

// A closed tube's next resonances lie near 3 and 5 times its fundamental, a little sharp of them
// (the open end's correction shrinks as the wavelength does). The bar drives them only weakly,
// and like the bar's modes they ring for a time that falls as 1 / frequency. For an infinitely
// short strike they would lie 10 to 16 dB under the fundamental's first ring, lifted by 6 and
// 13 dB against the yarn's roll-off, which takes some 16 to 23 dB off the one near 3 times and
// 27 to 36 dB off the one near 5 times: so they sound 30 dB and more under the bloomed top.
struct TubeOvertone
{
    double ratio;
    double offsetDb;
};
constexpr std::array<TubeOvertone, 2> tubeOvertones { { { 3.0, 6.0 }, { 5.0, 13.0 } } };
constexpr double tubeSharpMost = 0.006; // 0.6 %, 10 cents
// The next one, near 7 times, is fainter still: the yarn takes 36 to 45 dB off it.
constexpr double tubeSeventh = 7.0;
constexpr double tubeSeventhOffsetDb = 18.0;
// The short tubes of the high bars have wider mouths for their length and radiate their
// overtones better: up to 6 dB more on A5.
constexpr double highTubeLiftDb = 6.0;
constexpr double tubeOvertoneLeastDb = -16.0;
constexpr double tubeOvertoneMostDb = -10.0;

// --- The bending modes -------------------------------------------------------------------------
// The maker undercuts the bar so that its second bending mode lies two octaves above the
// fundamental (3.985, held within 12 cents so that every bar stays inside 3.95 to 4.02) and
// its third a little over three octaves and a major third up: 9.95 on C4, falling to 9.45 on
// A5, whose short bar leaves less room to undercut. The fourth and fifth are not tuned at all.
constexpr double secondRatio = 3.985;
constexpr double secondDetuneLeastCents = 4.0;
constexpr double secondDetuneMostCents = 12.0;
constexpr double lowThirdRatio = 9.95;
constexpr double highThirdRatio = 9.45;
// The large bars below C4 leave the maker all the room the undercut needs, so their third mode
// stays where C4's is; above A5 it keeps falling, to about 9.1 on C7.
double thirdRatioAt(double place)
{
    return across(std::max(place, 0.0), lowThirdRatio, highThirdRatio);
}
constexpr double detuneLeastCents = 10.0;
constexpr double detuneMostCents = 25.0;
constexpr double fourthLeastRatio = 16.5;
constexpr double fourthMostRatio = 18.0;
constexpr double fifthLeastRatio = 26.0;
constexpr double fifthMostRatio = 28.0;
// Modes above this are left out: the fifth on the high bars would lie above hearing.
constexpr double highestModeHz = 20000.0;

// The free-free bending modes' eigenvalues (beta * length), for their shapes along the bar.
constexpr std::array<double, 5> betaL { 4.73004074486270, 7.85320462409584, 10.99560783800167,
                                         14.13716549125746, 17.27875965739948 };

// The shape of bending mode k at a point along the bar, 1 at the free ends.
double modeShape(std::size_t k, double position)
{
    const double b = betaL[k];
    const double sigma = (std::cosh(b) - std::cos(b)) / (std::sinh(b) - std::sin(b));
    const double x = b * position;
    return 0.5 * (std::cosh(x) + std::cos(x) - sigma * (std::sinh(x) + std::sin(x)));
}

// The yarn head presses on a patch of the bar some 6 % of its length across, so a mode is driven
// by its shape averaged over the patch (root mean square over nine points): a strike beside a
// node still sounds the mode, and a small shift of the strike changes it little.
constexpr double malletWidth = 0.06;
constexpr int patchPoints = 9;

double underMallet(std::size_t k, double position)
{
    double sum = 0.0;
    for (int p = 0; p < patchPoints; ++p)
    {
        const double x = position + malletWidth * (static_cast<double>(p) / (patchPoints - 1) - 0.5);
        sum += modeShape(k, x) * modeShape(k, x);
    }
    return std::sqrt(sum / patchPoints);
}

// How loud each bending mode would be for an infinitely short strike at the reference point,
// against the fundamental: the higher modes move less but radiate better. The yarn's pulse then
// takes the top off (see MalletPulse): 22 dB off the second mode on C4 and 30 dB on A5, 44 to
// 53 dB off the third, so the strike is round and the ring, once the upper modes have died, is
// the fundamental's. The untuned fourth and fifth are all but gone under a yarn mallet: a faint
// ting, some 15 to 45 dB under the fundamental in the strike and near the floor of the first
// tenth of a second.
constexpr std::array<double, 5> bendingLevels { 1.0, 10.0, 20.0, 170.0, 600.0 };
// The second and third modes of the small high bars lie far up the mallet's roll-off; their thin
// ends ring them out a little more freely, up to 1.2 and 1.6 times as strongly on A5, so that the
// second mode still fades with pitch over the upper octave, evenly, to some 27 dB under the
// fundamental on A5.
constexpr double highSecondLift = 1.2;
constexpr double highThirdLift = 1.6;
// Where a player strikes: a little off the middle of the bar, 42.5 % to 43.5 % along, different on
// every bar but close enough that the second mode, whose node lies in the middle, keeps within
// a decibel of its neighbours'. Levels are taken against the mode shapes at the reference point,
// 43 %.
constexpr double strikeNearest = 0.425;
constexpr double strikeFarthest = 0.435;
constexpr double referenceStrike = 0.43;
// The strike can land near a node of a mode; the mode still sounds, from the mallet's width,
// at no less than 60 % of its level at the reference point.
constexpr double nodeFloor = 0.6;
// Each mode's level varies from bar to bar by 0.2 to 0.5 dB either way.
constexpr double levelSpreadLeastDb = 0.2;
constexpr double levelSpreadMostDb = 0.5;
// And each upper mode's ring by 5 % to 10 % either way from 1 / frequency; the second mode's
// ring lies 20 % over that line, as a well-undercut bar's does, so it carries into the tenth of a
// second after the strike without standing out in it.
constexpr double secondRingLonger = 1.2;
constexpr double upperRingLeast = 0.05;
constexpr double upperRingMost = 0.10;

// --- Torsional and lateral modes ---------------------------------------------------------------
// An off-centre strike twists and sways the bar a little: a lateral mode at 1.6 to 1.95 times the
// fundamental and torsional ones at 2.3 to 2.8 and 4.2 to 4.5, 11 to 17 dB under the
// fundamental's first ring for an infinitely short strike, lifted by -2, 3 and 16 dB against the
// yarn's roll-off (some 5, 12 to 17 and 25 to 33 dB): about 30 to 55 dB under the bloomed top,
// as they die sooner.
struct UntunedRange
{
    double leastRatio, mostRatio;
    double offsetDb;
};
constexpr std::array<UntunedRange, 3> untunedModes { { { 1.6, 1.95, -2.0 }, { 2.3, 2.8, 3.0 }, { 4.2, 4.5, 16.0 } } };
constexpr double untunedLeastDb = -17.0;
constexpr double untunedMostDb = -11.0;

// --- The mallet --------------------------------------------------------------------------------
// A medium yarn mallet on rosewood: it stays on C4 for 2.6 ms and on A5 for 1.5 ms (small stiff
// bars throw it off sooner), up to 5 % longer or shorter on each bar.
constexpr double lowContactSeconds = 0.0026;
constexpr double highContactSeconds = 0.0015;
constexpr double contactSpread = 0.05;

// --- The microphones ---------------------------------------------------------------------------
// Left: over the bar, near where the mallet lands, hearing every mode at full strength. Right:
// low beside the tube's mouth, the same distance from the bar: the fundamental as strong (the
// tube feeds it) but 25 to 40 degrees off in phase, the bending modes weaker the higher they are,
// each 15 to 40 degrees off, and the tube's own overtones stronger. The phases come from where
// each mode radiates from, not from a delay, so no pair of modes cancels when the two are summed.
constexpr double fundamentalPhaseLeastDegrees = 25.0;
constexpr double fundamentalPhaseMostDegrees = 38.0;
constexpr double upperPhaseLeastDegrees = 15.0;
constexpr double upperPhaseMostDegrees = 40.0;
constexpr std::array<double, 5> rightBendingGains { 1.0, 0.75, 0.6, 0.5, 0.5 };
constexpr double rightUntunedLeast = 0.6;
constexpr double rightUntunedMost = 1.2;
constexpr double rightTubeGain = 1.5;
// Each upper mode reaches both microphones with a phase of its own, up to 90 degrees either way,
// from where along the bar it radiates most: so the modes do not all push the same way at the
// strike, which would make its first millisecond a spike far louder than anything heard after.
constexpr double radiatedPhaseMostDegrees = 90.0;
// Each microphone's gain for each mode varies by up to 0.75 dB either way.
constexpr double micSpreadDb = 0.75;

std::complex<double> micGain(double gain, double degrees)
{
    return std::polar(gain, degrees * pi / 180.0);
}

// Every bar's take starts from its own fixed state of the generator ("Lumenhar" in ASCII, mixed
// with the note by the golden-ratio constant so that neighbouring notes start far apart).
constexpr std::uint64_t takeSeed = 0x4C756D656E686172ULL;
constexpr std::uint64_t seedMixer = 0x9E3779B97F4A7C15ULL;
} // namespace

BarTake takeOf(const RecordedBar& bar, const StrikeVariation& variation)
{
    Xorshift random(takeSeed ^ (seedMixer * static_cast<std::uint64_t>(bar.rootNote)));
    const double place = placeOf(bar);
    const double f0 = bar.rootFrequency;

    BarTake take;
    take.contactSeconds = geometricAcross(place, lowContactSeconds, highContactSeconds)
                          * random.nextBetween(1.0 - contactSpread, 1.0 + contactSpread) * variation.contactFactor;
    take.place = place;
    take.strikePosition = random.nextBetween(strikeNearest, strikeFarthest) + variation.strikeShift;
    take.fundamentalRing = fundamentalRingOf(bar) * random.nextBetween(1.0 - ringSpread, 1.0 + ringSpread);
    const TubeSettings tubeSettings { tubeQAt(place) * random.nextBetween(1.0 - tubeQSpread, 1.0 + tubeQSpread),
                                      random.nextBetween(tubeShare - tubeShareSpread, tubeShare + tubeShareSpread),
                                      across(place, lowTubeDetuning, highTubeDetuning), decibelsToGain(random.nextBetween(leastBloomDb, mostBloomDb)) };
    take.tube = coupleTube(f0, take.fundamentalRing, tubeSettings);

    auto upperMicGains = [&](double rightGain, double leastDegrees, double mostDegrees) {
        const double leftSpread = decibelsToGain(random.nextBetween(-micSpreadDb, micSpreadDb));
        const double rightSpread = decibelsToGain(random.nextBetween(-micSpreadDb, micSpreadDb));
        const double radiatedDegrees = random.nextBetween(-radiatedPhaseMostDegrees, radiatedPhaseMostDegrees);
        return std::array<std::complex<double>, numMicrophones> {
            micGain(leftSpread, radiatedDegrees),
            micGain(rightGain * rightSpread, radiatedDegrees + signedBetween(random, leastDegrees, mostDegrees))
        };
    };

    // The fundamental as the bar and its tube sound it together, heard alike by both microphones
    // but for the phase. The pair's two normal modes lie a few hertz apart, and summed as they
    // stand they would pull the note flat by up to 8 cents while the tube fills, just where the
    // ear takes a struck note's pitch: the tube is heard as the bar's own voice, swelling with the
    // pair's envelope at the bar's pitch from the strike on.
    const std::complex<double> rightFundamental
        = micGain(1.0, signedBetween(random, fundamentalPhaseLeastDegrees, fundamentalPhaseMostDegrees));
    take.modes.push_back({ f0, ln1000 / -take.tube.modes.front().pole.real(), 1.0, { 1.0, rightFundamental }, take.tube });

    // The upper bending modes.
    const double firstShape = underMallet(0, take.strikePosition);
    const double firstReference = underMallet(0, referenceStrike);
    for (std::size_t k = 1; k < bendingLevels.size(); ++k)
    {
        double ratio = 0.0;
        if (k == 1)
            ratio = secondRatio * cents(signedBetween(random, secondDetuneLeastCents, secondDetuneMostCents));
        else if (k == 2)
            ratio = thirdRatioAt(place) * cents(signedBetween(random, detuneLeastCents, detuneMostCents));
        else if (k == 3)
            ratio = random.nextBetween(fourthLeastRatio, fourthMostRatio);
        else
            ratio = random.nextBetween(fifthLeastRatio, fifthMostRatio);
        const double hz = f0 * ratio;
        // Its strength at this strike point against the reference one, relative to the fundamental's.
        const double shape = underMallet(k, take.strikePosition) / firstShape;
        const double referenceShape = underMallet(k, referenceStrike) / firstReference;
        const double strike = std::max(nodeFloor, shape / referenceShape);
        const double lift = k == 1 ? across(place, 1.0, highSecondLift) : k == 2 ? across(place, 1.0, highThirdLift) : 1.0;
        const double level = bendingLevels[k] * strike * lift
                             * decibelsToGain(signedBetween(random, levelSpreadLeastDb, levelSpreadMostDb));
        const double ring = take.fundamentalRing / ratio * (k == 1 ? secondRingLonger : 1.0)
                            * spreadFactor(random, upperRingLeast, upperRingMost);
        const auto gains = upperMicGains(rightBendingGains[k], upperPhaseLeastDegrees, upperPhaseMostDegrees);
        if (hz < highestModeHz)
            take.modes.push_back({ hz, ring, level, gains, {} });
    }

    for (const UntunedRange& range : untunedModes)
    {
        const double ratio = random.nextBetween(range.leastRatio, range.mostRatio);
        const double level = decibelsToGain(range.offsetDb + random.nextBetween(untunedLeastDb, untunedMostDb));
        const double ring = take.fundamentalRing / ratio * spreadFactor(random, upperRingLeast, upperRingMost);
        const auto gains = upperMicGains(random.nextBetween(rightUntunedLeast, rightUntunedMost), 0.0, upperPhaseMostDegrees);
        take.modes.push_back({ f0 * ratio, ring, level, gains, {} });
    }

    auto addTubeOvertone = [&](double overtone, double offsetDb) {
        const double hz = f0 * overtone * (1.0 + random.nextBetween(0.0, tubeSharpMost));
        const double ring = take.fundamentalRing / overtone * spreadFactor(random, upperRingLeast, upperRingMost);
        const double level = decibelsToGain(offsetDb + across(place, 0.0, highTubeLiftDb)
                                            + random.nextBetween(tubeOvertoneLeastDb, tubeOvertoneMostDb))
                            ;
        const auto gains = upperMicGains(rightTubeGain, 0.0, upperPhaseLeastDegrees);
        take.modes.push_back({ hz, ring, level, gains, {} });
    };
    for (const TubeOvertone& overtone : tubeOvertones)
        addTubeOvertone(overtone.ratio, overtone.offsetDb);

    take.knockSeed = random.next() ^ variation.knockSeedMix;
    addTubeOvertone(tubeSeventh, tubeSeventhOffsetDb);
    return take;
}
} // namespace lumenharp::recordings
