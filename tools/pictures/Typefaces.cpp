/*
 * Turns font files into typefaces, fonts and letter outlines, and swaps the process-wide default
 * look-and-feel for as long as a scope object lives. Loading comes first, since the scope takes
 * two of the loaded faces and the text helpers build on a face handed to them. Outlines are plain
 * paths, so callers can fill, stroke or clip with them without any font lookup.
 */
#include "tools/pictures/Typefaces.h"

#include <stdexcept>

namespace lumenharp::pictures
{
namespace
{
juce::Typeface::Ptr load(const char* path)
{
    juce::MemoryBlock data;
    if (! juce::File(path).loadFileAsData(data) || data.getSize() == 0)
        throw std::runtime_error(std::string("cannot read the font ") + path);
    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    if (typeface == nullptr)
        throw std::runtime_error(std::string("cannot use the font ") + path);
    return typeface;
}
} // namespace

Typefaces loadTypefaces()
{
    // The braces fill the struct in its declaration order, and all fields share one type, so a
    // swapped line would still compile.
    return { load("/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf"),
             load("/usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf"),
             load("/usr/share/fonts/opentype/urw-base35/P052-Bold.otf"),
             load("/usr/share/fonts/opentype/urw-base35/P052-Bold.otf"),
             load("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
             load("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf") };
}

// These pointers share ownership, so the faces outlive the struct passed in.
EditorTypefaceScope::StandInLookAndFeel::StandInLookAndFeel(const Typefaces& typefaces)
    : regular(typefaces.editorSans), bold(typefaces.editorSansBold)
{
}

juce::Typeface::Ptr EditorTypefaceScope::StandInLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const auto& name = font.getTypefaceName();
    const bool asksForADefault = name == juce::Font::getDefaultSansSerifFontName()
                                 || name == juce::Font::getDefaultSerifFontName()
                                 || name == juce::Font::getDefaultMonospacedFontName();
    if (! asksForADefault)
        return juce::LookAndFeel_V4::getTypefaceForFont(font);
    return font.isBold() ? bold : regular;
}

EditorTypefaceScope::EditorTypefaceScope(const Typefaces& typefaces) : lookAndFeel(typefaces)
{
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    // Fonts resolved before now keep the face they found: forget them.
    juce::Typeface::clearTypefaceCache();
}

EditorTypefaceScope::~EditorTypefaceScope()
{
    // This runs before the member is destroyed, so the default never points at a dead object.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    juce::Typeface::clearTypefaceCache();
}

juce::Font fontOf(const juce::Typeface::Ptr& typeface, float height, float kerning, float horizontalScale)
{
    return juce::Font(typeface).withHeight(height).withExtraKerningFactor(kerning).withHorizontalScale(horizontalScale);
}

juce::Path textOutline(const juce::Font& font, const juce::String& text, juce::Point<float> centre)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath(outline);
    // Centre the ink itself, not the font's box: capitals without descenders look centred then.
    const auto ink = outline.getBounds();
    // Ink from x 2 to 42 and y -14 to 0 has its middle at (22, -7); for a centre of (100, 50) it
    // moves by (78, 57).
    outline.applyTransform(juce::AffineTransform::translation(centre.x - ink.getCentreX(), centre.y - ink.getCentreY()));
    return outline;
}
} // namespace lumenharp::pictures
