#include "tests/host/SessionValues.h"

#include "tests/host/HostCallback.h"
#include "tests/host/HostedParameters.h"

#include <gtest/gtest.h>

namespace lumenharp::host
{
namespace
{
// A short block, as the block itself does not matter.
constexpr int blockSize = 256;
} // namespace

double valueTolerance(int index)
{
    const auto& parameter = facts::parameters[static_cast<size_t>(index)];
    // Float normalised values carry about seven digits; steps are at least a thousandth.
    return (parameter.maximum - parameter.minimum) * 1.0e-5;
}

void setSessionValues(juce::AudioPluginInstance& plugin, Format format)
{
    const auto hosted = findHostedParameters(plugin, format);
    for (int i = 0; i < facts::numParameters; ++i)
    {
        const auto at = static_cast<size_t>(i);
        if (hosted[at] == nullptr)
            ADD_FAILURE() << facts::parameters[at].identifier << " is missing";
        else
            hosted[at]->setValueNotifyingHost(normalisedValue(i, sessionValues[at]));
    }
    processOneBlock(plugin);
}

void processOneBlock(juce::AudioPluginInstance& plugin)
{
    HostCallback callback(plugin, blockSize);
    callback.process(blockSize);
}
} // namespace lumenharp::host
