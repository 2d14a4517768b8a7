#pragma once

#include "editor/SceneGeometry.h"
#include "editor/Skin.h"

#include <juce_graphics/juce_graphics.h>

// The editor's scenery, step by step: the backdrop, header, title, panels, mallet, bar plate and
// rails of the drawn mode, and the subtitle plate that both modes show. The editor paints with
// these, and the picture tool draws its backgrounds with the very same routines at the design size,
// so that a picture and the window's layout always agree.
namespace lumenharp::painting
{
// "FIELD-RESONANCE INSTRUMENT   v" and the version the instrument reports to its host.
juce::String subtitleText();

// The whole window: the skin's gradient, three soft glows and the star field (cosmic), or dark
// wood with faint grain (wooden).
void drawBackdrop(juce::Graphics& g, Skin skin, int width, int height);
void drawHeaderPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> header);
// The logo stretched into its area, or the title in the skin's text colour when there is no logo.
void drawLogoOrTitle(juce::Graphics& g, Skin skin, const juce::Image& logo, juce::Rectangle<float> logoArea);
// The drawn mode's subtitle, right-aligned in the header to the right of the logo.
void drawHeaderSubtitle(juce::Graphics& g, Skin skin, juce::Rectangle<float> header, juce::Rectangle<float> logoArea);
// A small plate in the header that holds a few words: the subtitle's, and the Standalone's note.
void drawInfoPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate);
// How far a plate's text keeps from its edges: 10 pixels at the sides, 7 above and below.
inline constexpr juce::Point<float> infoPlateTextInset { 10.0f, 7.0f };
// The picture mode's subtitle on its own small plate; nothing for an empty area.
void drawSubtitlePlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> subtitleArea);
// The picture mode's subtitle height: a third of the area, kept between 10 and 17.
float subtitlePlateFontHeight(juce::Rectangle<float> subtitleArea);
void drawPanel(juce::Graphics& g, Skin skin, juce::Rectangle<float> panel, const juce::String& title);
void drawMallet(juce::Graphics& g, Skin skin, juce::Rectangle<float> mallet);
// The plate under the bars; the cosmic plate's star count follows the window's width.
void drawBarPlate(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate, int windowWidth);
// The two rails the bars rest on, at 31 % and 70 % of the plate's height.
void drawRails(juce::Graphics& g, Skin skin, juce::Rectangle<float> plate);

// Drawn mode without the bars: backdrop, header, logo or title, subtitle, panels, mallet, plate
// and rails, in that order.
void drawSceneryBelowBars(juce::Graphics& g, const SceneGeometry& scene, const juce::Image& logo);

// Where the rails lie on a plate: proportions of its height, and how far in from its ends.
inline constexpr float upperRailAt = 0.31f;
inline constexpr float lowerRailAt = 0.70f;
inline constexpr float railInset = 20.0f;

// How many stars the window-wide field and the bar plate's field get for a window width.
int backgroundStarCount(int windowWidth);
int barPlateStarCount(int windowWidth);
int panelStarSeed(juce::Rectangle<float> panel);
int panelStarCount(juce::Rectangle<float> panel);
} // namespace lumenharp::painting
