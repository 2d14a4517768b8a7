#include "voice/BarTable.h"

#include <BinaryData.h>

#include <cstring>

namespace lumenharp
{
namespace
{
// The embedded file that was `fileName` in resources/, found through the generated table's own
// list of original file names.
EmbeddedRecording findEmbedded(const char* fileName)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        if (std::strcmp(BinaryData::originalFilenames[i], fileName) != 0)
            continue;
        int size = 0;
        const auto* data = BinaryData::getNamedResource(BinaryData::namedResourceList[i], size);
        return { data, size };
    }
    return { nullptr, 0 };
}
} // namespace

const std::array<EmbeddedRecording, numRecordedBars>& embeddedRecordings()
{
    // Built from recordedBars, so that a bar is listed in that table alone.
    static const auto recordings = [] {
        std::array<EmbeddedRecording, numRecordedBars> found {};
        for (size_t i = 0; i < found.size(); ++i)
            found[i] = findEmbedded(recordedBars[i].fileName);
        return found;
    }();
    return recordings;
}
} // namespace lumenharp
