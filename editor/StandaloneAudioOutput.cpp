// Reaches the Standalone application's device manager through the framework's own holder of it,
// the one object that knows which audio device the application opened.

#include "editor/StandaloneStatus.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if JucePlugin_Build_Standalone
    #include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
    #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#endif

namespace lumenharp::standalone
{
namespace
{
// How often a gone server is looked for again: often enough to sound again within a couple of
// seconds of its return, seldom enough that trying costs nothing noticeable.
constexpr juce::uint32 retryIntervalMilliseconds = 1000;
constexpr const char* jackTypeName = "JACK";

// What the application remembers of the output between ticks: whether it last played through a
// JACK server that has gone since, and when it last tried to open it again.
struct FollowedOutput
{
#if JucePlugin_Build_Standalone
    // The setup it played with: a failed opening makes the framework forget the device's name.
    juce::AudioDeviceManager::AudioDeviceSetup setup;
#endif
    bool playedOnJack = false;
    bool serverGone = false;
    juce::uint32 lastTry = 0;
};
FollowedOutput followed;

#if JucePlugin_Build_Standalone
bool isOpen(juce::AudioDeviceManager& devices)
{
    auto* device = devices.getCurrentAudioDevice();
    return device != nullptr && device->isOpen() && device->getActiveOutputChannels().countNumberOfSetBits() > 0;
}
#endif
} // namespace

bool audioOutputIsOpen()
{
#if JucePlugin_Build_Standalone
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        return isOpen(holder->deviceManager);
#endif
    return false;
}

bool audioOutputWaitsForItsServer()
{
    return followed.serverGone;
}

void followAudioServer()
{
#if JucePlugin_Build_Standalone
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;
    auto& devices = holder->deviceManager;
    const auto onJack = devices.getCurrentAudioDeviceType() == jackTypeName;

    if (isOpen(devices))
    {
        followed.playedOnJack = onJack;
        followed.serverGone = false;
        if (onJack)
            followed.setup = devices.getAudioDeviceSetup();
        return;
    }
    // Another kind of device, or a JACK output that never opened: the user's choice to make.
    if (! followed.playedOnJack || ! onJack)
    {
        followed.serverGone = false;
        return;
    }

    followed.serverGone = true;
    const auto now = juce::Time::getMillisecondCounter();
    if (now - followed.lastTry < retryIntervalMilliseconds)
        return;
    followed.lastTry = now;

    // The device the server's end left behind is closed for good; the same setup is opened anew
    // once the server lists its ports again. The framework's client never starts a server.
    if (devices.getCurrentAudioDevice() != nullptr)
        devices.closeAudioDevice();
    if (auto* type = devices.getCurrentDeviceTypeObject())
        type->scanForDevices();
    devices.setAudioDeviceSetup(followed.setup, true);
#endif
}
} // namespace lumenharp::standalone
