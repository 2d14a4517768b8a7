// What a user types for a parameter, read once for the window's read-outs and the renderer's
// --set alike.

#include "parameters/Parameters.h"
#include "parameters/TypedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
namespace ids = lumenharp::parameters;

struct TypedCase
{
    const char* parameter;
    const char* text;
    std::optional<double> value; // in the parameter's own units; nothing when refused
    const char* refusal;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.parameter << " \"" << c.text << "\""; }

class TypedText : public testing::TestWithParam<TypedCase>
{
};

TEST_P(TypedText, ReadsTheParametersOwnUnitsAndTheOnesAUserThinksIn)
{
    const auto& c = GetParam();
    const auto reading = ids::readTypedValue(c.text, *ids::find(c.parameter));
    ASSERT_EQ(reading.value.has_value(), c.value.has_value()) << reading.refusal;
    if (c.value.has_value())
    {
        EXPECT_NEAR(*reading.value, *c.value, 1.0e-12);
        EXPECT_TRUE(reading.refusal.isEmpty());
    }
    else
    {
        EXPECT_EQ(reading.refusal.toStdString(), c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    testing::Values(
        // The delay time in milliseconds, with or without the unit, or in seconds.
        TypedCase { ids::delayTime, "250", 250.0, "" }, TypedCase { ids::delayTime, "250 ms", 250.0, "" },
        TypedCase { ids::delayTime, "250ms", 250.0, "" }, TypedCase { ids::delayTime, "250 MS", 250.0, "" },
        TypedCase { ids::delayTime, "0.25 s", 250.0, "" }, TypedCase { ids::delayTime, ".25s", 250.0, "" },
        TypedCase { ids::delayTime, " 1e2 ms ", 100.0, "" },
        TypedCase { ids::delayTime, "25 %", std::nullopt, "takes no unit but ms or s" },
        TypedCase { ids::delayTime, "250 Hz", std::nullopt, "takes no unit but ms or s" },
        // A share from nothing to all as a plain number or in percent.
        TypedCase { ids::brightness, "0.4", 0.4, "" }, TypedCase { ids::brightness, "40 %", 0.4, "" },
        TypedCase { ids::brightness, "40%", 0.4, "" }, TypedCase { ids::reverbMix, "12.5 %", 0.125, "" },
        TypedCase { ids::brightness, "0.4 ms", std::nullopt, "takes no unit but %" },
        // The stereo spread runs to 2: a percentage would be ambiguous.
        TypedCase { ids::stereoSpread, "40 %", std::nullopt, "takes no unit" },
        TypedCase { ids::stereoSpread, "1.5", 1.5, "" },
        // Not numbers at all.
        TypedCase { ids::timbre, "abc", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "%", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "1.2.3", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "0,4", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "0x10", std::nullopt, "is not a number" },
        // A lone "e" reads as a unit the knob does not take.
        TypedCase { ids::timbre, "1e", std::nullopt, "takes no unit but %" },
        TypedCase { ids::timbre, "1e999", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "inf", std::nullopt, "is not a number" },
        TypedCase { ids::timbre, "nan", std::nullopt, "is not a number" }));
} // namespace
