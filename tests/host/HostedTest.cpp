/*
 * Loads instances for the test fixture, recording a failed load as a test failure, and gives
 * formats their printed names.
 */
#include "tests/host/HostedTest.h"

namespace lumenharp::host
{
Instance HostedTest::loadUnprepared(double sampleRate, int blockSize) const
{
    juce::String error;
    auto instance = loadInstrument(format(), sampleRate, blockSize, error);
    // ADD_FAILURE does not end the test, so callers still have to check for null.
    if (instance == nullptr)
        ADD_FAILURE() << traits().name << " instance could not be loaded: " << error;
    return instance;
}

Instance HostedTest::loadPrepared(double sampleRate, int blockSize) const
{
    auto instance = loadUnprepared(sampleRate, blockSize);
    if (instance != nullptr)
    {
        // Buses are enabled first, so that the instance is prepared with its final channel layout.
        instance->enableAllBuses();
        instance->prepareToPlay(sampleRate, blockSize);
    }
    return instance;
}

void PrintTo(Format format, std::ostream* stream)
{
    *stream << traitsOf(format).name;
}

std::string formatSuffix(const ::testing::TestParamInfo<Format>& info)
{
    return traitsOf(info.param).name;
}
} // namespace lumenharp::host
