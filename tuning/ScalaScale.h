#pragma once

#include <string>
#include <string_view>
#include <vector>

// A Scala scale (.scl): a description and the pitches of its degrees above the first, 1/1, which
// the file leaves out. The last degree is the period the scale repeats at: 2/1 for an octave
// scale, 3/1 for Bohlen-Pierce's tritave.
namespace lumenharp::tuning
{
struct Scale
{
    std::string description;
    std::vector<double> cents; // degrees 1 to n above 1/1, in the file's order
};

struct ScaleReading
{
    Scale scale;
    std::string error; // empty when the text is a scale; otherwise why not, for the user
    bool isScale() const noexcept { return error.empty(); }
};

// Reads the format as Scala defines it. Lines that begin with '!' are comments. The first other
// line is the description (it may be empty), the next the number of degrees, then one pitch per
// line: cents when the value holds a point ("701.955", "-5.", ".5"), otherwise a ratio ("3/2")
// or a whole number ("2", meaning 2/1). Whatever follows a value on its line is ignored, as is
// anything after the last degree.
ScaleReading readScale(std::string_view text);

// The pitch of a degree in cents above 1/1, counting on past the period: degree n + 1 is the
// first degree a period up. Degree 0 is 1/1; a negative degree counts down.
double centsOfDegree(const Scale& scale, long long degree);
} // namespace lumenharp::tuning
