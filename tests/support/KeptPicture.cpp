/*
 * Replaces the named PNG with the given picture.
 */
#include "support/KeptPicture.h"

namespace lumenharp::testing
{
void keepPicture(const juce::String& fileName, const juce::Image& picture)
{
    const auto folder = juce::File(LUMENHARP_TEST_OUTPUT_DIR);
    folder.createDirectory();
    juce::FileOutputStream out(folder.getChildFile(fileName));
    if (out.openedOk())
    {
        // An existing file opens at its end, so without both steps the new PNG would follow the
        // old bytes.
        out.setPosition(0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream(picture, out);
    }
}
} // namespace lumenharp::testing
