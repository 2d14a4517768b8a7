#include "editor/SkinSettings.h"

#include "engine/UntrustedXml.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

namespace lumenharp::skinsettings
{
namespace
{
// Where the file lives below the user's application-data folder, and what it holds.
constexpr const char* companyFolder = "Outerfold";
constexpr const char* legacyCompanyFolder = "Outerfold Audio";
constexpr const char* productFolder = "Lumenharp";
constexpr const char* fileName = "ui-settings.xml";
constexpr const char* rootTag = "LumenharpUI";
constexpr const char* defaultSkinAttribute = "defaultSkin";
constexpr const char* windowWidthAttribute = "windowWidth";
constexpr const char* windowHeightAttribute = "windowHeight";

// The editor writes well under a hundred bytes; a file far beyond that is not ours, and reading
// it whole (a device, say, which never ends) would stall the host's window.
constexpr juce::int64 largestSettingsBytes = 64 * 1024;

// Decimal digits are read ten at a time.
constexpr juce::int64 decimalBase = 10;

using Attributes = std::vector<std::pair<juce::Identifier, juce::String>>;

juce::File settingsFileBelow(const char* company)
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile(company)
        .getChildFile(productFolder)
        .getChildFile(fileName);
}

bool existsAsFile(const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && file.existsAsFile();
}

bool isSettingsElement(const juce::XmlElement* element)
{
    return element != nullptr && element->getTagName().equalsIgnoreCase(rootTag);
}

// Only a plain file is read: opening a named pipe would wait for a writer that never comes,
// and a device such as /dev/zero never ends.
bool isPlainFile(const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat status {};
    return ::stat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISREG(status.st_mode);
#else
    return file.existsAsFile();
#endif
}

// The bytes of a plain file of at most largestSettingsBytes, read no further than that.
std::optional<juce::MemoryBlock> readSmallFile(const juce::File& file)
{
    if (! isPlainFile(file) || file.getSize() > largestSettingsBytes)
        return std::nullopt;

    juce::FileInputStream stream(file);
    if (! stream.openedOk())
        return std::nullopt;

    juce::MemoryBlock bytes;
    // One byte more than allowed tells a file that grew since its size was taken.
    if (stream.readIntoMemoryBlock(bytes, largestSettingsBytes + 1) > static_cast<size_t>(largestSettingsBytes))
        return std::nullopt;

    return bytes;
}

// The file's element when the file exists and holds a settings element, else nothing. The
// text goes through the scan that refuses nesting too deep for the parser.
std::unique_ptr<juce::XmlElement> parseSettings(const juce::File& file)
{
    if (! existsAsFile(file))
        return {};

    const auto bytes = readSmallFile(file);
    if (! bytes)
        return {};

    // The file is UTF-8; a byte-order mark before the text is allowed and skipped.
    constexpr size_t byteOrderMarkBytes = 3;
    const auto* text = static_cast<const char*>(bytes->getData());
    auto size = bytes->getSize();
    if (size >= byteOrderMarkBytes && std::memcmp(text, "\xEF\xBB\xBF", byteOrderMarkBytes) == 0)
    {
        text += byteOrderMarkBytes;
        size -= byteOrderMarkBytes;
    }

    auto element = untrustedxml::parseUtf8(text, size);
    return isSettingsElement(element.get()) ? std::move(element) : nullptr;
}

// A decimal integer from the start of the text: optional white space and sign, then digits up to
// the first other character; no digits gives 0. Values beyond int's range saturate, so a huge
// number still reads as huge rather than wrapping round.
int leadingInteger(const juce::String& text)
{
    auto character = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *character == '-';

    if (*character == '-' || *character == '+')
        ++character;

    const juce::int64 limit = negative ? -static_cast<juce::int64>(std::numeric_limits<int>::min())
                                       : static_cast<juce::int64>(std::numeric_limits<int>::max());
    juce::int64 magnitude = 0;

    for (auto digit = *character; digit >= '0' && digit <= '9'; digit = *++character)
        magnitude = juce::jmin(limit, magnitude * decimalBase + (digit - '0'));

    return static_cast<int>(negative ? -magnitude : magnitude);
}

int limitWidth(int width)
{
    return juce::jlimit(minimumWidth, maximumWidth, width);
}

int limitHeight(int height)
{
    return juce::jlimit(minimumHeight, maximumHeight, height);
}

// The only way the file changes: start from what is there, set these attributes, replace the
// whole primary file.
void updateFile(const Attributes& attributes)
{
    const auto primary = skinSettingsFile();
    const auto base = existsAsFile(primary) ? primary : legacySkinSettingsFile();

    auto element = parseSettings(base);

    if (element == nullptr)
        element = std::make_unique<juce::XmlElement>(rootTag);

    element->setTagName(rootTag);

    for (const auto& [name, value] : attributes)
        element->setAttribute(name, value);

    // A folder or file that cannot be written leaves the user's settings as they were; the
    // editor has already switched, so there is nothing to report.
    primary.getParentDirectory().createDirectory();
    primary.replaceWithText(element->toString());
}
} // namespace

juce::File skinSettingsFile()
{
    return settingsFileBelow(companyFolder);
}

juce::File legacySkinSettingsFile()
{
    return settingsFileBelow(legacyCompanyFolder);
}

Settings readSettings()
{
    auto element = parseSettings(skinSettingsFile());

    if (element == nullptr)
        element = parseSettings(legacySkinSettingsFile());

    Settings settings;

    if (element == nullptr)
        return settings;

    settings.defaultSkin = skins::fromName(element->getStringAttribute(defaultSkinAttribute));

    if (element->hasAttribute(windowWidthAttribute))
        settings.windowWidth = leadingInteger(element->getStringAttribute(windowWidthAttribute));

    if (element->hasAttribute(windowHeightAttribute))
        settings.windowHeight = leadingInteger(element->getStringAttribute(windowHeightAttribute));

    settings.windowWidth = limitWidth(settings.windowWidth);
    settings.windowHeight = limitHeight(settings.windowHeight);
    return settings;
}

void writeDefaultSkin(Skin skin)
{
    updateFile({ { defaultSkinAttribute, skins::name(skin) } });
}

void writeWindowSize(int width, int height)
{
    updateFile({ { windowWidthAttribute, juce::String(limitWidth(width)) },
                 { windowHeightAttribute, juce::String(limitHeight(height)) } });
}
} // namespace lumenharp::skinsettings
