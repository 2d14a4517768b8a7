#pragma once

#include "editor/EditorLayout.h"
#include "editor/Skin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What only the Standalone application's window says, on a small plate in the header left of
// the logo, the subtitle plate's twin: how the computer keys play the bars, or, while no audio
// output device is open, that nothing will sound and where to choose a device.
namespace lumenharp::standalone
{
// Whether the Standalone application has an audio output device open. False when there is no
// application's device manager to ask.
bool audioOutputIsOpen();

// Whether the output was open on a JACK server that has since gone away, so that it is being
// reopened (see followAudioServer).
bool audioOutputWaitsForItsServer();

// Called on every tick of the window: once the JACK server the output played through has gone,
// tries about once a second to open the same output again, so that the instrument sounds again
// within moments of the server coming back, without the user choosing the device by hand.
void followAudioServer();

// The plate's place on a skin's design canvas.
layout::DesignRect plateArea(Skin skin);

class StatusPlate final : public juce::Component
{
public:
    StatusPlate();

    // Asks again whether an output is open, and repaints when the answer changed.
    void refresh();
    void setSkin(Skin skin);

    bool warnsOfNoOutput() const { return ! outputOpen; }
    // The lines shown now.
    juce::StringArray lines() const;

    void paint(juce::Graphics& g) override;

    bool waitsForServer() const { return ! outputOpen && serverGone; }

    // The questions refresh() asks, and what it does first; the application's device manager
    // unless replaced.
    std::function<bool()> outputIsOpen = audioOutputIsOpen;
    std::function<bool()> outputWaitsForItsServer = audioOutputWaitsForItsServer;
    std::function<void()> followServer = followAudioServer;

private:
    Skin skin = Skin::cosmic;
    bool outputOpen = false;
    bool serverGone = false;
};
} // namespace lumenharp::standalone
