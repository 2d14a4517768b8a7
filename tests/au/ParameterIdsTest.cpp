#include "HostedUnit.h"

#include "parameters/Parameters.h"
#include "host/au/ParameterIds.h"

#include <set>

using namespace lumenharp::au;
using namespace lumenharp::testing;

namespace
{
struct PublishedId
{
    const char* identifier;
    std::uint32_t id;

    friend void PrintTo(const PublishedId& value, std::ostream* os) { *os << value.identifier; }
};

// Computed once, outside this code, with Python: h = (h * 31 + ord(c)) & 0xFFFFFFFF over the
// characters, then h & 0x7FFFFFFF. Four of them have the top bit set before it is cleared.
constexpr std::array<PublishedId, lumenharp::parameters::numParameters> publishedIds { {
    { "velocitySensitivity", 0x4f35cd82u },
    { "dynamics", 0x5606a814u },
    { "timbre", 0x4becd67du },
    { "brightness", 0x26a22c51u },
    { "malletHardness", 0x354baca5u },
    { "damping", 0x55a9bd02u },
    { "reverbMix", 0x173d1b2au },
    { "delayTime", 0x640a06f0u },
    { "stereoSpread", 0x538d9b8bu },
} };
} // namespace

TEST(AudioUnitParameterIds, TheUnitPublishesTheKnownIdentifiersInParameterOrder)
{
    HostedUnit unit;
    const auto published = unit.get<std::vector<std::uint32_t>>(Property::parameterList);
    ASSERT_EQ(published.size(), publishedIds.size());
    for (size_t i = 0; i < publishedIds.size(); ++i)
        EXPECT_EQ(published[i], publishedIds[i].id) << publishedIds[i].identifier;
}

TEST(AudioUnitParameterIds, EveryIdentifierHasItsTopBitClearAndIsDistinct)
{
    HostedUnit unit;
    const auto published = unit.get<std::vector<std::uint32_t>>(Property::parameterList);
    for (const auto id : published)
        EXPECT_EQ(id & 0x80000000u, 0u) << id; // the sign bit of a 32-bit identifier
    EXPECT_EQ(std::set<std::uint32_t>(published.begin(), published.end()).size(), published.size());
}

TEST(AudioUnitParameterIds, TheHashAgreesWithTheFrameworksStringHashForNonAsciiText)
{
    // The framework's client on a Mac uses its own string hash; ours must match it beyond ASCII
    // too (a two-byte and a four-byte UTF-8 character, hashed as code points).
    for (const auto* text : { "velocitySensitivity", "r\xc3\xa9sonance", "bar\xf0\x9f\x8e\xb5" })
    {
        const auto identifier = juce::String::fromUTF8(text);
        EXPECT_EQ(parameterids::fromIdentifier(identifier),
                  static_cast<std::uint32_t>(identifier.hashCode()) & 0x7fffffffu)
            << text;
    }
}

class EachParameter : public ::testing::TestWithParam<PublishedId>
{
};

INSTANTIATE_TEST_SUITE_P(Published, EachParameter, ::testing::ValuesIn(publishedIds),
                         [](const auto& testInfo) { return std::string(testInfo.param.identifier); });

// Automation a host writes under a number lands on the parameter of that name.
TEST_P(EachParameter, SettingItsIdentifierMovesThatParameterOnly)
{
    HostedUnit unit;
    const auto* info = lumenharp::parameters::find(GetParam().identifier);
    ASSERT_NE(info, nullptr);

    ASSERT_EQ(unit.setParameter(GetParam().id, 1.0f), Status::ok); // the top of the range
    const auto saved = savedParameters(unit.get<Dictionary>(Property::classInfo));

    for (const auto& other : lumenharp::parameters::table)
    {
        const auto expected = other.identifier == info->identifier ? other.maximum : other.defaultValue;
        EXPECT_NEAR(saved.at(other.identifier), expected, 1.0e-6) << other.identifier; // a float's precision
    }
}

TEST(AudioUnitParameterIds, AnUnpublishedIdentifierIsRefused)
{
    HostedUnit unit;
    float value = 0.0f;
    constexpr std::uint32_t unpublished = 12345; // no identifier of ours hashes to it
    EXPECT_EQ(unit.setParameter(unpublished, 0.5f), Status::invalidParameter); // any value
    EXPECT_EQ(find<Selector::getParameter>(unit.plugIn())(unit.self(), unpublished, value), Status::invalidParameter);
}
