/*
 * Checks the fixed answers a host reads from the unit and the changes it may not make. Tail and
 * latency are read after preparing at several rates, the self-descriptive properties refuse to be
 * set, and the stream settings are locked once the unit is initialised. The preset tests read
 * state, choose a preset and read again to see what moved.
 */
#include "HostedUnit.h"

using namespace lumenharp::au;
using namespace lumenharp::testing;

class AtSampleRate : public ::testing::TestWithParam<double>
{
};

INSTANTIATE_TEST_SUITE_P(Rates, AtSampleRate, ::testing::Values(44100.0, 48000.0, 96000.0));

// The tail is given in seconds, so it has to stay the same when the rate changes.
TEST_P(AtSampleRate, TheTailIsFiveSecondsAndThereIsNoLatency)
{
    HostedUnit unit;
    ASSERT_EQ(unit.prepare(GetParam(), 512), Status::ok); // a usual slice size
    EXPECT_DOUBLE_EQ(unit.get<double>(Property::tailTime), 5.0);
    EXPECT_DOUBLE_EQ(unit.get<double>(Property::latency), 0.0);
}

TEST(AudioUnitAnswers, WhatTheUnitReportsAboutItselfCannotBeSet)
{
    HostedUnit unit;
    // The list properties are offered a double too, yet the answer is propertyNotWritable and not
    // invalidPropertyValue: being read-only outranks the kind of value.
    for (const auto property : { Property::tailTime, Property::latency, Property::parameterList,
                                 Property::supportedNumChannels, Property::factoryPresets })
        EXPECT_EQ(unit.set(property, 1.0), Status::propertyNotWritable) << static_cast<int>(property);
}

TEST(AudioUnitAnswers, TheStreamIsFixedWhileInitialised)
{
    HostedUnit unit;
    ASSERT_EQ(unit.prepare(44100.0, 512), Status::ok);
    EXPECT_EQ(unit.set(Property::sampleRate, 48000.0), Status::initialized);
    EXPECT_EQ(unit.set(Property::maximumFramesPerSlice, std::uint32_t { 1024 }), Status::initialized); // another size
    // The refused rate must not be stored either, so the agreed one is read back.
    EXPECT_DOUBLE_EQ(unit.get<double>(Property::sampleRate), 44100.0);
}

TEST(AudioUnitPresets, TheHostSeesOneUnnamedFactoryPreset)
{
    HostedUnit unit;
    const auto presets = unit.get<std::vector<Preset>>(Property::factoryPresets);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.front(), (Preset { 0, "" }));
}

TEST(AudioUnitPresets, ChoosingTheFactoryPresetChangesNoParameter)
{
    HostedUnit unit;
    const auto ids = unit.get<std::vector<std::uint32_t>>(Property::parameterList);
    // With nine parameters the values run from 0 to 0.8 and stay inside the normalised range.
    for (size_t i = 0; i < ids.size(); ++i)
        unit.setParameter(ids[i], 0.1f * static_cast<float>(i)); // a distinct value per parameter
    const auto before = savedParameters(unit.get<Dictionary>(Property::classInfo));

    ASSERT_EQ(unit.set(Property::presentPreset, Preset { 0, "" }), Status::ok);
    EXPECT_EQ(unit.get<Preset>(Property::presentPreset), (Preset { 0, "" }));
    EXPECT_EQ(savedParameters(unit.get<Dictionary>(Property::classInfo)), before);
}

TEST(AudioUnitPresets, AFactoryPresetBeyondTheListIsRefused)
{
    HostedUnit unit;
    const auto before = unit.get<Preset>(Property::presentPreset);
    // The list holds one preset, number 0, so 1 is the first number past its end.
    EXPECT_EQ(unit.set(Property::presentPreset, Preset { 1, "" }), Status::invalidPropertyValue);
    EXPECT_EQ(unit.get<Preset>(Property::presentPreset), before);
}
