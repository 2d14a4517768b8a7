#include "voice/TakeTable.h"

#include <TakesData.h>

#include <cstring>

namespace lumenharp
{
namespace
{
// The embedded take that was `fileName` in resources/takes/, found through its table's own list
// of original file names.
EmbeddedRecording findEmbeddedTake(const std::string& fileName)
{
    for (int i = 0; i < TakesData::namedResourceListSize; ++i)
    {
        if (std::strcmp(TakesData::originalFilenames[i], fileName.c_str()) != 0)
            continue;
        int size = 0;
        const auto* data = TakesData::getNamedResource(TakesData::namedResourceList[i], size);
        return { data, size };
    }
    return { nullptr, 0 };
}
} // namespace

const std::array<EmbeddedTakes, numRecordedBars>& embeddedTakes()
{
    static const auto takes = [] {
        std::array<EmbeddedTakes, numRecordedBars> found {};
        for (size_t bar = 0; bar < found.size(); ++bar)
            for (size_t extra = 0; extra < found[bar].size(); ++extra)
                found[bar][extra] = findEmbeddedTake(takeFileName(recordedBars[bar], static_cast<int>(extra) + 2));
        return found;
    }();
    return takes;
}
} // namespace lumenharp
