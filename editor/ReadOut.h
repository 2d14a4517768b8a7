#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A knob's value read-out that also takes an exact value: a double-click on it (or a click, or
// Return, once Tab has brought the focus to it) opens a text field holding the shown text;
// Return sets the typed value through the parameter as one gesture, limited to its range, while
// Escape, a click elsewhere or the focus moving away leave everything as it was, and so does
// text that is not a number. Single clicks otherwise fall through to the window below.
class ReadOut final : public juce::Label
{
public:
    ReadOut();

    // The parameter a typed value sets, and the unit its text may carry ("ms", or none).
    void bind(juce::RangedAudioParameter& parameter, const juce::String& unit);

    // Opens the text field with the whole text selected. With `focusBackAfterwards` the focus
    // returns to the window once typing ends (typing began with the mouse); otherwise it stays
    // on the read-out, where Tab had put it.
    void beginTyping(bool focusBackAfterwards);

    // Called after a typed value was taken or refused, so that the owner shows the value the
    // parameter holds now.
    std::function<void()> onValueTyped;
    // Called, soon after, whenever the text field has closed, however it closed.
    std::function<void()> onTypingEnded;

    bool keyPressed(const juce::KeyPress& key) override;
    void textEditorReturnKeyPressed(juce::TextEditor& field) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& field) override;

private:
    // Read under its own title ("Timbre value") with the shown text as its value; pressing it
    // opens the text field.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void textWasEdited() override;
    void editorAboutToBeHidden(juce::TextEditor* field) override;
    // The text field takes the focus with it when it goes; the focus goes where typing began.
    void afterTyping();

    juce::RangedAudioParameter* parameter = nullptr;
    juce::String unit;
    bool focusBackAfterTyping = false;
};

// The clicks that open the window's read-outs: a double-click on any of them, or a click on the
// one that holds the focus. Listens to the window, since the read-outs let clicks through.
class ReadOutClicks final : private juce::MouseListener
{
public:
    ReadOutClicks(juce::Component& window, std::vector<ReadOut*> readOuts);
    ~ReadOutClicks() override;

private:
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    ReadOut* readOutAt(const juce::MouseEvent& e) const;

    juce::Component& window;
    std::vector<ReadOut*> readOuts;

    JUCE_DECLARE_NON_COPYABLE(ReadOutClicks)
};
