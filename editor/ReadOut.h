#pragma once

#include "parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A knob's value read-out that also takes an exact value: a double-click on it (or a click, or
// Return, once Tab has brought the focus to it) opens a text field holding the shown text;
// Return sets the typed value through the parameter as one gesture, limited to its range, while
// Escape, a click elsewhere or the focus moving away leave everything as it was, and so does
// text that is not a number. Single clicks otherwise fall through to the window below.
//
// Typed text is read in the parameter's units or in seconds or percent where those fit (see
// lumenharp::parameters::readTypedValue). Text that cannot be read is marked: the read-out's
// outline turns red for a few seconds and its tip says why. Tab in the field sets the value and
// goes on to the next control, shift-Tab to the one before; text that cannot be read keeps the
// field open, marked, instead.
class ReadOut final : public juce::Label, private juce::Timer
{
public:
    ReadOut();

    // The parameter a typed value sets, with its entry in the parameter table (range and unit).
    void bind(juce::RangedAudioParameter& parameter, const lumenharp::parameters::ParameterInfo& info);

    // Why the last text typed was refused, while the read-out shows the mark; empty otherwise.
    juce::String refusal() const { return refusalText; }
    juce::String getTooltip() override;
    void paint(juce::Graphics& g) override;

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
    void editorShown(juce::TextEditor* field) override;
    void editorAboutToBeHidden(juce::TextEditor* field) override;
    void timerCallback() override;
    // Tab (forwards) or shift-Tab in the open field.
    bool tabInField(bool forwards);
    void markRefused(const juce::String& typed, const juce::String& why);
    void clearMark();

    // Tab and shift-Tab, heard in the text field before the field's own handling.
    struct TabKeys final : juce::KeyListener
    {
        explicit TabKeys(ReadOut& r) : readOut(r) {}
        bool keyPressed(const juce::KeyPress& key, juce::Component*) override;
        ReadOut& readOut;
    };
    TabKeys tabKeys { *this };
    // The text field takes the focus with it when it goes; the focus goes where typing began.
    void afterTyping();

    juce::RangedAudioParameter* parameter = nullptr;
    const lumenharp::parameters::ParameterInfo* info = nullptr;
    juce::String refusalText;
    juce::String descriptionBeforeMark;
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
