#include "host/au/Component.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

using namespace lumenharp::au;

namespace
{
// The one AudioComponents entry of the Info.plist that the framework's build gives the bundle,
// as key and text.
std::map<std::string, std::string> registeredComponent()
{
    std::map<std::string, std::string> entry;
    const auto plist = juce::parseXML(juce::File(LUMENHARP_AU_PLIST_PATH));
    if (plist == nullptr)
        return entry;
    const auto* dict = plist->getChildByName("dict");
    for (auto* key = dict != nullptr ? dict->getChildByName("key") : nullptr; key != nullptr;
         key = key->getNextElementWithTagName("key"))
    {
        if (key->getAllSubText() != "AudioComponents")
            continue;
        const auto* component = key->getNextElement()->getChildByName("dict");
        for (auto* field = component->getChildByName("key"); field != nullptr;
             field = field->getNextElementWithTagName("key"))
            entry[field->getAllSubText().toStdString()] = field->getNextElement()->getAllSubText().toStdString();
    }
    return entry;
}

// 0xMMmmpp from the version text "M.m.p" of the build.
int versionCode(const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens(text, ".", "");
    return (parts[0].getIntValue() << 16) | (parts[1].getIntValue() << 8) | parts[2].getIntValue();
}
} // namespace

TEST(AudioUnitRegistration, TheBundleRegistersAMusicDeviceWithOurCodesAndFactory)
{
    auto entry = registeredComponent();
    EXPECT_EQ(entry["type"], "aumu"); // the music-device type: takes MIDI, makes audio
    EXPECT_EQ(entry["subtype"], "Lmhp");
    EXPECT_EQ(entry["manufacturer"], "Oufd");
    EXPECT_EQ(entry["name"], "Outerfold: Lumenharp");
    EXPECT_EQ(entry["factoryFunction"], "LumenharpAUFactory");
    EXPECT_EQ(entry["version"], std::to_string(versionCode(LUMENHARP_VERSION_STRING)));
}

TEST(AudioUnitRegistration, TheStandInPresentsTheRegisteredIdentity)
{
    auto entry = registeredComponent();
    const auto& ours = registration();
    // The codes as numbers, from the characters' ASCII values: 'a' 'u' 'm' 'u', 'L' 'm' 'h' 'p',
    // 'O' 'u' 'f' 'd'.
    EXPECT_EQ(ours.description.type, 0x61756d75u);
    EXPECT_EQ(ours.description.subtype, 0x4c6d6870u);
    EXPECT_EQ(ours.description.manufacturer, 0x4f756664u);
    EXPECT_EQ(codeText(ours.description.type), entry["type"]);
    EXPECT_EQ(ours.name, entry["name"]);
    EXPECT_EQ(std::to_string(ours.version), entry["version"]);
    EXPECT_EQ(ours.factoryFunction, entry["factoryFunction"]);
}
