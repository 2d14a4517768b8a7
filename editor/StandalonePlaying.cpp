// The Standalone application's own part of the window: the computer keys that play the bars and
// the plate in the header that tells how, or that no audio output is open.

#include "editor/LumenharpAudioProcessorEditor.h"

bool LumenharpAudioProcessorEditor::isStandalone() const
{
    return processorRef.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

void LumenharpAudioProcessorEditor::setUpStandalonePlaying()
{
    if (! isStandalone())
        return;

    computerKeys = std::make_unique<lumenharp::computerkeys::Player>([this](int bar) { strikeFromKey(bar); },
                                                                      [this](int bar) { releaseFromKey(bar); });
    // The Standalone window's Options menu is drawn in the application's default look: give that
    // one the same care on closing as the editor's own menus.
    standaloneWindowLook = std::make_unique<lumenharp::popups::TracelessLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel(standaloneWindowLook.get());

    standaloneStatus = std::make_unique<lumenharp::standalone::StatusPlate>();
    standaloneStatus->setSkin(currentSkin);
    standaloneStatus->refresh();
    addAndMakeVisible(*standaloneStatus);
    // The window already has its size: the plate takes its place on it now. Nothing is saved
    // from a layout made while the window is being built.
    resized();
    parentHierarchyChanged();
}

void LumenharpAudioProcessorEditor::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();
    if (computerKeys == nullptr)
        return;

    auto* window = getTopLevelComponent();
    if (window == windowWithKeyListener.getComponent())
        return;
    if (windowWithKeyListener != nullptr)
        windowWithKeyListener->removeKeyListener(computerKeys.get());
    windowWithKeyListener = window;
    window->addKeyListener(computerKeys.get());
    standaloneOptions.reset();
    standaloneOptions = std::make_unique<lumenharp::standalone::OptionsButton>(*window);
}

void LumenharpAudioProcessorEditor::placeStandaloneStatus(const lumenharp::layout::Scale& scale)
{
    if (standaloneStatus != nullptr)
        standaloneStatus->setBounds(lumenharp::layout::toBounds(lumenharp::standalone::plateArea(currentSkin), scale));
}

void LumenharpAudioProcessorEditor::refreshStandalonePlaying()
{
    if (computerKeys != nullptr)
        computerKeys->releaseKeysLetGo();
    if (standaloneStatus != nullptr)
        standaloneStatus->refresh();
}

void LumenharpAudioProcessorEditor::stopStandalonePlaying()
{
    if (computerKeys == nullptr)
        return;
    if (windowWithKeyListener != nullptr)
        windowWithKeyListener->removeKeyListener(computerKeys.get());
    standaloneOptions.reset();
    // A window closed while a key is held must not leave its note sounding.
    computerKeys->releaseAll();
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == standaloneWindowLook.get())
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void LumenharpAudioProcessorEditor::strikeFromKey(int bar)
{
    const auto index = static_cast<size_t>(bar);
    strike({ notesHeldByKeys[index], pressWithoutPointerStartedOnLogo, nullptr }, rootNotes[index]);
}

void LumenharpAudioProcessorEditor::releaseFromKey(int bar)
{
    release({ notesHeldByKeys[static_cast<size_t>(bar)], pressWithoutPointerStartedOnLogo, nullptr });
}
