/*
 * Checks a host's way into the instrument: a factory returns a record, opening it builds an
 * instance, methods are looked up by selector, and closing destroys the instance. The
 * parameterised tests run once for each exported factory, while the others use one factory.
 * HostedUnit opens and closes its own record, so only tests that hold a raw record call close
 * themselves.
 */
#include "HostedUnit.h"

#include "parameters/Parameters.h"

#include <array>

using namespace lumenharp::au;
using namespace lumenharp::testing;

namespace
{
// Every call a music device answers.
constexpr std::array<Selector, 8> everySelector { Selector::initialize,   Selector::uninitialize, Selector::getProperty,
                                                  Selector::setProperty,  Selector::getParameter, Selector::setParameter,
                                                  Selector::render,       Selector::midiEvent };

struct NamedFactory
{
    const char* name;
    Factory factory;

    // GoogleTest finds this friend through its argument and prints the factory's name in failure
    // messages.
    friend void PrintTo(const NamedFactory& value, std::ostream* os) { *os << value.name; }
};

class EachFactory : public ::testing::TestWithParam<NamedFactory>
{
};

// Either exported name may be the one a host's registration points to; both must serve.
INSTANTIATE_TEST_SUITE_P(ExportedNames, EachFactory,
                         ::testing::Values(NamedFactory { "JuceAUFactory", &JuceAUFactory },
                                           NamedFactory { "LumenharpAUFactory", &LumenharpAUFactory }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
} // namespace

TEST_P(EachFactory, OpeningBuildsOneInstrumentAndClosingDestroysIt)
{
    // Later counts are compared with this one, so the test doesn't need to start from zero.
    const auto before = openInstances();
    auto* plugIn = GetParam().factory(nullptr);
    // Stops here on null, since the lines below dereference the record.
    ASSERT_NE(plugIn, nullptr);
    EXPECT_EQ(openInstances(), before) << "a record alone holds no instrument";

    ASSERT_EQ(plugIn->open(plugIn, nullptr), Status::ok);
    EXPECT_EQ(openInstances(), before + 1);

    EXPECT_EQ(plugIn->close(plugIn), Status::ok);
    EXPECT_EQ(openInstances(), before);
}

TEST_P(EachFactory, AnOpenInstanceAnswersEveryMusicDeviceSelector)
{
    HostedUnit unit(GetParam().factory);
    for (const auto selector : everySelector)
        EXPECT_NE(unit.plugIn().lookup(selector), nullptr) << static_cast<int>(selector);

    // Finding a method doesn't show that it works, so this one is called and its answer checked.
    EXPECT_EQ(unit.get<std::vector<std::uint32_t>>(Property::parameterList).size(),
              static_cast<size_t>(lumenharp::parameters::numParameters));
}

TEST(AudioUnitFactory, AnUnknownSelectorHasNoMethod)
{
    HostedUnit unit;
    constexpr int unknown = 1000; // far past every selector the unit answers
    EXPECT_EQ(unit.plugIn().lookup(static_cast<Selector>(unknown)), nullptr);
}

TEST(AudioUnitFactory, CallsOnARecordThatWasNeverOpenedAreRefused)
{
    auto* plugIn = LumenharpAUFactory(nullptr);
    PropertyValue value;
    // Lookup already works before open; it is the call itself that is refused.
    EXPECT_EQ(find<Selector::getProperty>(*plugIn)(plugIn, Property::tailTime, value), Status::invalidInstance);
    EXPECT_EQ(find<Selector::initialize>(*plugIn)(plugIn), Status::invalidInstance);
    EXPECT_EQ(plugIn->close(plugIn), Status::ok);
}

TEST(AudioUnitFactory, TwoInstancesKeepTheirOwnParameters)
{
    HostedUnit first, second;
    const auto id = first.get<std::vector<std::uint32_t>>(Property::parameterList).front();
    constexpr float moved = 0.25f; // any value other than the default
    ASSERT_EQ(first.setParameter(id, moved), Status::ok);
    EXPECT_FLOAT_EQ(first.parameter(id), moved);
    // If the two shared their state, the second would read 0.25 here too.
    EXPECT_NE(second.parameter(id), moved);
}
