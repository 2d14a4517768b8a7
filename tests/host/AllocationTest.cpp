#include "tests/host/AllocationCounter.h"
#include "tests/host/HostCallback.h"
#include "tests/host/HostedTest.h"
#include "tests/host/NotePattern.h"

namespace lumenharp::host
{
namespace
{
// Two of the largest blocks: strikes, releases and a few blocks of every size.
constexpr int segmentSamples = 2 * largestBlockSize;

using AllocationTest = HostedTest;

// Allocating on the audio thread can block it on the allocator's lock and make it miss its
// deadline: a click. Only the first block after preparing may allocate (where the hosts' own
// event lists grow to the size they keep).
TEST_P(AllocationTest, ProcessingAllocatesNothingAfterTheFirstBlock)
{
    ASSERT_TRUE(replacementIsSeenByPlugins()) << "allocations inside the plug-in would not be counted";

    for (const auto rate : sampleRates)
    {
        const auto plugin = loadPrepared(rate, largestBlockSize);
        ASSERT_NE(plugin, nullptr);
        HostCallback callback(*plugin, largestBlockSize);
        for (const auto blockSize : blockSizes)
            playSegment(callback, segmentSamples, blockSize);
        EXPECT_EQ(callback.allocationsAfterFirstBlock(), 0) << rate << " Hz";
    }
}

LUMENHARP_FOR_EACH_FORMAT(AllocationTest);
} // namespace
} // namespace lumenharp::host
