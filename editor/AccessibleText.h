#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace lumenharp::accessibility
{
// A value a screen reader can read but nobody can type into there.
class ReadOnlyText final : public juce::AccessibilityTextValueInterface
{
public:
    explicit ReadOnlyText(std::function<juce::String()> textToRead) : text(std::move(textToRead)) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return text(); }
    void setValueAsString(const juce::String&) override {}

private:
    std::function<juce::String()> text;
};
} // namespace lumenharp::accessibility
