/*
 * Checks how an Audio Unit saves itself to its class info dictionary and restores itself from one.
 * Most tests move one HostedUnit's parameters, take its dictionary, perhaps alter it, and set it
 * on a second unit, whose parameters or own dictionary then show what was restored. Parameter
 * values are expected to come from the state block under pluginState, and the dictionary's
 * version, type, subtype and manufacturer decide whether it is accepted. Two parameterised suites
 * keep apart dictionaries that must be refused and those that are accepted but carry no state.
 */
#include "HostedUnit.h"

#include "parameters/Parameters.h"

#include <functional>

using namespace lumenharp::au;
using namespace lumenharp::testing;

namespace
{
constexpr const char* pluginState = "jucePluginState";

// Saved values are floats written as decimal text: they come back within a float's precision.
constexpr double savedPrecision = 1.0e-6;

// Starting points for moveEveryParameter that give each unit its own set of values.
constexpr float savedBase = 0.3f;
// Two units moved from 0.1 and 0.4 differ by 0.3 at every index, so a value restored from the
// wrong one stands out.
constexpr float otherBase = 0.1f;
constexpr float laterBase = 0.4f;
constexpr float restoredBase = 0.2f;

// A unit whose every parameter sits away from its default, each at its own normalised value.
void moveEveryParameter(HostedUnit& unit, float base)
{
    // The third parameter from a base of 0.3 gets 0.3 + 0.05 * 2 = 0.4. Values must stay within 0
    // to 1, and the largest base, 0.4, reaches 1.0 at index 12. ASSERT_EQ needs this function to
    // return void, and a failure leaves only this function, not the calling test.
    const auto ids = unit.get<std::vector<std::uint32_t>>(Property::parameterList);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(unit.setParameter(ids[i], base + 0.05f * static_cast<float>(i)), Status::ok); // distinct values
}

std::vector<float> parameterValues(HostedUnit& unit)
{
    // Values follow the order of the unit's parameter list, so comparing two results by index
    // relies on both units listing their parameters alike.
    std::vector<float> values;
    for (const auto id : unit.get<std::vector<std::uint32_t>>(Property::parameterList))
        values.push_back(unit.parameter(id));
    return values;
}

std::map<std::string, double> defaults()
{
    std::map<std::string, double> values;
    for (const auto& info : lumenharp::parameters::table)
        values[info.identifier] = info.defaultValue;
    return values;
}

void expectDefaults(const std::map<std::string, double>& saved)
{
    // The loop runs over the table, so an identifier missing from `saved` makes at() throw and
    // fails the test, while an extra one goes unnoticed.
    for (const auto& [identifier, value] : defaults())
        EXPECT_NEAR(saved.at(identifier), value, savedPrecision) << identifier;
}
} // namespace

TEST(AudioUnitClassInfo, TheDictionaryNamesOurComponentAndCarriesTheStateBlock)
{
    HostedUnit unit;
    const auto dictionary = unit.get<Dictionary>(Property::classInfo);

    EXPECT_EQ(std::get<std::int32_t>(dictionary.at("version")), 0);
    EXPECT_EQ(std::get<std::int32_t>(dictionary.at("type")), 0x61756d75);         // 'aumu'
    EXPECT_EQ(std::get<std::int32_t>(dictionary.at("subtype")), 0x4c6d6870);      // 'Lmhp'
    EXPECT_EQ(std::get<std::int32_t>(dictionary.at("manufacturer")), 0x4f756664); // 'Oufd'
    EXPECT_EQ(std::get<std::string>(dictionary.at("name")), "Untitled");
    EXPECT_TRUE(std::holds_alternative<Bytes>(dictionary.at("data")));

    const auto& state = std::get<Bytes>(dictionary.at(pluginState));
    // Must be an ASSERT: the next check reads the first four bytes and would run past the end of a
    // shorter block.
    ASSERT_GT(state.size(), 4u);
    EXPECT_EQ(std::string(state.begin(), state.begin() + 4), "VC2!"); // the state block's header
    expectDefaults(savedParameters(dictionary));
}

TEST(AudioUnitClassInfo, ADictionaryRestoresEveryParameterAndThePresetName)
{
    HostedUnit saved, restored;
    moveEveryParameter(saved, savedBase);
    // By Audio Unit convention a negative number marks a user's preset. A fresh unit is called
    // "Untitled", so finding this name in the other unit proves that it was restored.
    ASSERT_EQ(saved.set(Property::presentPreset, Preset { -1, "Evening take" }), Status::ok);

    ASSERT_EQ(restored.set(Property::classInfo, saved.get<Dictionary>(Property::classInfo)), Status::ok);

    const auto expected = parameterValues(saved);
    const auto actual = parameterValues(restored);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], savedPrecision) << i;
    EXPECT_EQ(restored.get<Preset>(Property::presentPreset), (Preset { -1, "Evening take" }));
    // Saving the restored unit again must give exactly the same parameters, without a tolerance,
    // so repeated saving and loading does not drift.
    EXPECT_EQ(savedParameters(restored.get<Dictionary>(Property::classInfo)),
              savedParameters(saved.get<Dictionary>(Property::classInfo)));
}

TEST(AudioUnitClassInfo, TheStandardDataEntryIsNeverRead)
{
    HostedUnit elsewhere, saved;
    moveEveryParameter(elsewhere, otherBase);
    moveEveryParameter(saved, laterBase);
    auto other = elsewhere.get<Dictionary>(Property::classInfo);
    auto dictionary = saved.get<Dictionary>(Property::classInfo);
    dictionary["data"] = other["data"]; // parameter values that disagree with the state block

    {
        HostedUnit restored;
        ASSERT_EQ(restored.set(Property::classInfo, dictionary), Status::ok);
        // If "data" were read, the first parameter would come back near 0.1 instead of 0.4.
        EXPECT_EQ(parameterValues(restored), parameterValues(saved));
    }
    {
        // The "data" entry still holds the values of `elsewhere`. The dictionary is accepted all
        // the same, and a new unit must stay at its defaults.
        dictionary.erase(pluginState); // only the standard entry is left to carry values
        HostedUnit restored;
        ASSERT_EQ(restored.set(Property::classInfo, dictionary), Status::ok);
        expectDefaults(savedParameters(restored.get<Dictionary>(Property::classInfo)));
    }
}

namespace
{
// One way to spoil a valid dictionary. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores; PrintTo shows it in messages in place of raw
// bytes.
struct Rejection
{
    const char* name;
    std::function<void(Dictionary&)> damage;

    friend void PrintTo(const Rejection& value, std::ostream* os) { *os << value.name; }
};

class EachRejection : public ::testing::TestWithParam<Rejection>
{
};

// Each case damages a single entry, so a refusal can be put down to that entry. "VersionAsText"
// keeps the value 0 and changes just its type, and "OtherSubtype" differs only in its last byte,
// 0x71 for 0x70.
INSTANTIATE_TEST_SUITE_P(
    Damaged, EachRejection,
    ::testing::Values(Rejection { "NoVersion", [](Dictionary& d) { d.erase("version"); } },
                      Rejection { "LaterVersion", [](Dictionary& d) { d["version"] = 1; } },
                      Rejection { "VersionAsText", [](Dictionary& d) { d["version"] = std::string("0"); } },
                      Rejection { "NoType", [](Dictionary& d) { d.erase("type"); } },
                      Rejection { "EffectType", [](Dictionary& d) { d["type"] = 0x61756678; } },        // 'aufx'
                      Rejection { "OtherSubtype", [](Dictionary& d) { d["subtype"] = 0x4c6d6871; } },   // 'Lmhq'
                      Rejection { "OtherMaker", [](Dictionary& d) { d["manufacturer"] = 0x4170706c; } }, // 'Appl'
                      Rejection { "NoManufacturer", [](Dictionary& d) { d.erase("manufacturer"); } }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
} // namespace

TEST_P(EachRejection, ARefusedDictionaryReturnsItsErrorAndChangesNothing)
{
    HostedUnit saved, restored;
    moveEveryParameter(saved, savedBase);
    ASSERT_EQ(saved.set(Property::presentPreset, Preset { -1, "Evening take" }), Status::ok);
    auto dictionary = saved.get<Dictionary>(Property::classInfo);
    GetParam().damage(dictionary);

    // The saved unit has moved parameters and its own preset name, while this one is fresh.
    // Comparing whole dictionaries therefore also catches a restore that applied some entries
    // before refusing.
    const auto before = restored.get<Dictionary>(Property::classInfo);
    EXPECT_EQ(restored.set(Property::classInfo, dictionary), Status::invalidPropertyValue);
    EXPECT_EQ(restored.get<Dictionary>(Property::classInfo), before);
}

namespace
{
// A change that leaves the dictionary acceptable but takes away its parameter values, by removing
// the state block or emptying it.
struct NoState
{
    const char* name;
    std::function<void(Dictionary&)> change;

    friend void PrintTo(const NoState& value, std::ostream* os) { *os << value.name; }
};

class EachMissingState : public ::testing::TestWithParam<NoState>
{
};

INSTANTIATE_TEST_SUITE_P(Missing, EachMissingState,
                         ::testing::Values(NoState { "Absent", [](Dictionary& d) { d.erase(pluginState); } },
                                           NoState { "Empty", [](Dictionary& d) { d[pluginState] = Bytes {}; } }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
} // namespace

TEST_P(EachMissingState, AnAcceptedDictionaryWithoutAStateBlockRestoresNoParameter)
{
    HostedUnit saved, restored;
    moveEveryParameter(saved, savedBase);
    auto dictionary = saved.get<Dictionary>(Property::classInfo);
    GetParam().change(dictionary);

    // The receiving unit is moved off its defaults first, so that parameters left alone can be
    // told from parameters reset. Its base of 0.2 also differs from the saved 0.3, which would
    // reveal values taken from elsewhere in the dictionary.
    moveEveryParameter(restored, restoredBase);
    const auto before = parameterValues(restored);
    EXPECT_EQ(restored.set(Property::classInfo, dictionary), Status::ok);
    EXPECT_EQ(parameterValues(restored), before);
}

TEST(AudioUnitClassInfo, ADictionaryOfTheWrongKindIsRefused)
{
    HostedUnit unit;
    // A plain number in place of a dictionary gets the same error as a damaged dictionary.
    EXPECT_EQ(unit.set(Property::classInfo, 5.0), Status::invalidPropertyValue);
}
