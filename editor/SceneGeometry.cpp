/*
 * Builds a skin's scene in one pass, taking the three panels from the picture frames and the other
 * areas from the layout canvas.
 */
#include "editor/SceneGeometry.h"

#include "editor/PicturePanels.h"

namespace lumenharp::painting
{
SceneGeometry designGeometry(Skin skin)
{
    const auto& canvas = layout::forSkin(skin);
    // Width and height below are copied from the canvas without this scale, so factors other than
    // 1 would make the areas disagree with the scene's size.
    const layout::Scale unit { 1.0f, 1.0f, 1.0f };
    SceneGeometry scene;
    scene.skin = skin;
    scene.width = static_cast<int>(canvas.designWidth);
    scene.height = static_cast<int>(canvas.designHeight);
    scene.header = layout::toWindow(canvas.header, unit);
    scene.logo = layout::toWindow(canvas.logo, unit);
    scene.subtitle = layout::toWindow(canvas.subtitle, unit);
    // The pictures frame their panels a little wider than the drawn scenery does.
    const auto& frames = pictures::panelFramesFor(skin);
    scene.performancePanel = layout::toWindow(frames.performance, unit);
    scene.tonePanel = layout::toWindow(frames.tone, unit);
    scene.ambiencePanel = layout::toWindow(frames.ambience, unit);
    scene.mallet = layout::toWindow(canvas.mallet, unit);
    scene.barPlate = layout::toWindow(canvas.barPlate, unit);
    // The scene's array sets the count, so canvas.bars needs an entry for every index below
    // layout::numBars.
    for (size_t i = 0; i < scene.bars.size(); ++i)
        scene.bars[i] = layout::toWindow(canvas.bars[i], unit);
    return scene;
}
} // namespace lumenharp::painting
