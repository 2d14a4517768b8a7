#include "editor/SceneGeometry.h"

namespace lumenharp::painting
{
SceneGeometry designGeometry(Skin skin)
{
    const auto& canvas = layout::forSkin(skin);
    const layout::Scale unit { 1.0f, 1.0f, 1.0f };
    SceneGeometry scene;
    scene.skin = skin;
    scene.width = static_cast<int>(canvas.designWidth);
    scene.height = static_cast<int>(canvas.designHeight);
    scene.header = layout::toWindow(canvas.header, unit);
    scene.logo = layout::toWindow(canvas.logo, unit);
    scene.subtitle = layout::toWindow(canvas.subtitle, unit);
    scene.performancePanel = layout::toWindow(canvas.performancePanel, unit);
    scene.tonePanel = layout::toWindow(canvas.tonePanel, unit);
    scene.ambiencePanel = layout::toWindow(canvas.ambiencePanel, unit);
    scene.mallet = layout::toWindow(canvas.mallet, unit);
    scene.barPlate = layout::toWindow(canvas.barPlate, unit);
    for (size_t i = 0; i < scene.bars.size(); ++i)
        scene.bars[i] = layout::toWindow(canvas.bars[i], unit);
    return scene;
}
} // namespace lumenharp::painting
