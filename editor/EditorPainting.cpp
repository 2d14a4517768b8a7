/*
 * Paints the window behind its child controls, in one of two ways depending on whether the current
 * skin's picture loaded. With a picture, it is stretched to the window and only the subtitle plate
 * and the glow of sounding bars go over it. Without one, the areas that resized() worked out are
 * gathered into a scene, the scenery is drawn and all the bars follow. Both ways ask
 * isBarSounding, which also notes its answer for the next timer tick, so painting affects what is
 * repainted later.
 */
#include "editor/LumenharpAudioProcessorEditor.h"

#include "editor/BarDrawing.h"
#include "editor/SceneDrawing.h"
#include "editor/StarField.h"

namespace painting = lumenharp::painting;

void LumenharpAudioProcessorEditor::paint(juce::Graphics& g)
{
    const auto& picture = currentSkin == Skin::wooden ? woodenBackground : cosmicBackground;
    // Tested for the current skin alone, so one skin can show its picture while the other is
    // drawn.
    if (picture.isValid())
    {
        // The picture shows the logo, panels, captions, mallet and bars; only the subtitle and
        // the lights of sounding bars go on top.
        stretchedBackgrounds[static_cast<size_t>(currentSkin)].draw(g, picture, getWidth(), getHeight());
        painting::drawSubtitlePlate(g, currentSkin, subtitleArea);
        for (size_t i = 0; i < barAreas.size(); ++i)
            if (isBarSounding(static_cast<int>(i)))
                painting::drawBarGlow(g, currentSkin, barAreas[i], i);
        return;
    }

    // No picture: the whole scene in vector graphics.
    painting::SceneGeometry scene;
    scene.skin = currentSkin;
    scene.width = getWidth();
    scene.height = getHeight();
    scene.header = headerArea;
    scene.logo = logoArea;
    scene.subtitle = subtitleArea;
    scene.performancePanel = performancePanelArea;
    scene.tonePanel = tonePanelArea;
    scene.ambiencePanel = ambiencePanelArea;
    scene.mallet = malletArea;
    scene.barPlate = barArea;
    scene.bars = barAreas;
    // The scenery must come first, since the bars are painted over it.
    painting::drawSceneryBelowBars(g, scene, currentSkin == Skin::wooden ? woodenLogo : cosmicLogo);

    for (size_t i = 0; i < barAreas.size(); ++i)
    {
        // Asked once per bar and kept: the host may change the note at any moment, and the state
        // drawn has to be the one noted for repaintChangedBars.
        const auto lit = isBarSounding(static_cast<int>(i));
        if (currentSkin == Skin::cosmic)
            drawCosmicBar(g, barAreas[i], i, lit);
        else
            drawWoodenBar(g, barAreas[i], i, lit);
    }
}

// Adds the current skin to the shared drawing function.
void LumenharpAudioProcessorEditor::drawPanel(juce::Graphics& g, juce::Rectangle<float> panel,
                                              const juce::String& title) const
{
    painting::drawPanel(g, currentSkin, panel, title);
}

void LumenharpAudioProcessorEditor::drawStarField(juce::Graphics& g, juce::Rectangle<float> area, int seed, int count,
                                                  float brightness) const
{
    painting::drawStarField(g, area, seed, count, brightness);
}

void LumenharpAudioProcessorEditor::drawCosmicBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index,
                                                  bool lit) const
{
    painting::drawCosmicBar(g, bar, index, lit);
}

void LumenharpAudioProcessorEditor::drawWoodenBar(juce::Graphics& g, juce::Rectangle<float> bar, unsigned long index,
                                                  bool lit) const
{
    painting::drawWoodenBar(g, bar, index, lit);
}
