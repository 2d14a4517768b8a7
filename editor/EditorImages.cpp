/*
 * Looks up an embedded picture by name and hands its bytes to the image cache, which decodes them.
 */
#include "editor/EditorImages.h"

#include <BinaryData.h>

namespace lumenharp::images
{
juce::Image load(const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource(resourceName, size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace lumenharp::images
