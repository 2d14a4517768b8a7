#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The free typefaces the pictures are lettered in, read from files of Debian's font packages
// (fonts-urw-base35, fonts-cantarell, fonts-liberation2) and never looked up among the machine's
// fonts, so that the pictures come out the same whatever fonts a machine has. The editor's own
// text keeps the framework's default typeface.
namespace lumenharp::pictures
{
struct Typefaces
{
    juce::Typeface::Ptr cosmicWordmark; // URW Gothic Demi: round, geometric, wide
    juce::Typeface::Ptr cosmicCaptions; // Cantarell Bold: clean and legible when small
    juce::Typeface::Ptr woodenWordmark; // P052 Bold: a classic book face, for gold leaf
    juce::Typeface::Ptr woodenCaptions; // P052 Bold as well: firm serifs that read well when small
    // What the editor's drawing routines letter in while the tool draws (the bars' names, for
    // one): they ask for the default sans-serif face, which is these here.
    juce::Typeface::Ptr editorSans;     // Liberation Sans Regular
    juce::Typeface::Ptr editorSansBold; // Liberation Sans Bold
};

// While one of these lives it is the default look-and-feel, and every font that asks for a
// default typeface (sans-serif, serif or monospaced) gets the editor's stand-in face from
// `typefaces`, bold or regular as asked: the editor's routines then draw the same letters on
// every machine. A font made from a typeface of its own is left alone.
class EditorTypefaceScope
{
public:
    explicit EditorTypefaceScope(const Typefaces& typefaces);
    ~EditorTypefaceScope();

private:
    struct StandInLookAndFeel : juce::LookAndFeel_V4
    {
        explicit StandInLookAndFeel(const Typefaces& typefaces);
        juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
        juce::Typeface::Ptr regular, bold;
    };
    StandInLookAndFeel lookAndFeel;
};

// Throws std::runtime_error naming the missing file when a typeface cannot be read.
Typefaces loadTypefaces();

// A font of `height` in `typeface`, letters spread by `kerning` of the height and narrowed to
// `horizontalScale`.
juce::Font fontOf(const juce::Typeface::Ptr& typeface, float height, float kerning = 0.0f, float horizontalScale = 1.0f);

// The outline of `text` centred on `centre` (its baseline placed so the capitals sit centred).
juce::Path textOutline(const juce::Font& font, const juce::String& text, juce::Point<float> centre);
} // namespace lumenharp::pictures
