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
bool audioOutputIsOpen()
{
#if JucePlugin_Build_Standalone
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        if (auto* device = holder->deviceManager.getCurrentAudioDevice())
            return device->isOpen() && device->getActiveOutputChannels().countNumberOfSetBits() > 0;
#endif
    return false;
}
} // namespace lumenharp::standalone
