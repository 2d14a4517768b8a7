#include "editor/EditorLayout.h"

namespace lumenharp::layout
{
namespace
{
// Every number below is a position on the skin's background picture, measured so that the
// controls and painted areas sit exactly over what the picture shows. Neighbouring knobs differ
// by a pixel or two where the picture's drawing does.

// The cosmic picture is 1619 x 932 pixels.
constexpr SkinLayout cosmicLayout {
    1619.0f, 932.0f,
    { 8, 6, 1603, 154 },      // header plate
    { 446, 0, 724, 158 },     // logo, also the skin switch's click target
    { 15, 166, 494, 274 },    // "PERFORMANCE" panel
    { 518, 166, 560, 274 },   // "TONE & RESONANCE" panel
    { 1089, 166, 513, 274 },  // "AMBIENCE & EFFECTS" panel
    { 47, 214, 95, 190 },     // mallet ornament
    { 16, 457, 1588, 458 },   // plate under the bars
    { 1258, 44, 323, 50 },    // subtitle and version
    { {
        { 115, 470, 101, 409 },  // C4; every bar ends at y 879
        { 232, 480, 95, 399 },   // D4
        { 343, 486, 96, 393 },   // E4
        { 455, 492, 89, 387 },   // F#4
        { 560, 497, 89, 382 },   // G4
        { 665, 502, 98, 377 },   // A4
        { 779, 507, 88, 372 },   // B4
        { 883, 512, 87, 367 },   // C5
        { 986, 517, 93, 362 },   // D5
        { 1095, 523, 101, 356 }, // E5
        { 1212, 529, 88, 350 },  // F#5
        { 1316, 535, 90, 344 },  // G5
        { 1422, 542, 95, 337 },  // A5
    } },
    { 248, 219, 254, 43 },    // preset selector
    { 174, 295, 326, 40 },    // velocity sensitivity slider
    { 174, 365, 326, 40 },    // dynamics slider
    { {
        { 556, 213, 124, 124 },  // timbre
        { 690, 215, 124, 124 },  // brightness
        { 824, 217, 124, 124 },  // mallet hardness
        { 960, 219, 124, 124 },  // damping
        { 1138, 217, 124, 124 }, // reverb mix
        { 1280, 215, 124, 124 }, // delay time
        { 1422, 213, 124, 124 }, // stereo spread
    } },
    { {
        { 571, 351, 100, 34 },   // timbre
        { 704, 351, 100, 34 },   // brightness
        { 839, 351, 100, 35 },   // mallet hardness
        { 972, 351, 100, 35 },   // damping
        { 1150, 351, 101, 35 },  // reverb mix
        { 1291, 351, 102, 35 },  // delay time
        { 1435, 351, 101, 35 },  // stereo spread
    } },
};

// The wooden picture is 1619 x 971 pixels.
constexpr SkinLayout woodenLayout {
    1619.0f, 971.0f,
    { 14, 14, 1591, 182 },    // header plate
    { 392, 22, 810, 164 },    // logo, also the skin switch's click target
    { 15, 205, 494, 274 },    // "PERFORMANCE" panel
    { 518, 205, 560, 274 },   // "TONE & RESONANCE" panel
    { 1089, 205, 513, 274 },  // "AMBIENCE & EFFECTS" panel
    { 47, 262, 95, 205 },     // mallet ornament
    { 16, 496, 1588, 458 },   // plate under the bars
    { 1238, 88, 340, 52 },    // subtitle and version
    { {
        { 65, 536, 96, 369 },    // C4; every bar ends at y 905, tops step down by 3
        { 177, 539, 94, 366 },   // D4
        { 287, 542, 97, 363 },   // E4
        { 400, 545, 99, 360 },   // F#4
        { 515, 548, 98, 357 },   // G4
        { 628, 551, 100, 354 },  // A4
        { 744, 554, 100, 351 },  // B4
        { 860, 557, 100, 348 },  // C5
        { 976, 560, 98, 345 },   // D5
        { 1090, 563, 102, 342 }, // E5
        { 1207, 566, 100, 339 }, // F#5
        { 1323, 569, 101, 336 }, // G5
        { 1439, 572, 101, 333 }, // A5
    } },
    { 244, 264, 249, 46 },    // preset selector
    { 174, 343, 308, 41 },    // velocity sensitivity slider
    { 174, 415, 308, 40 },    // dynamics slider
    { {
        { 546, 266, 124, 124 },  // timbre
        { 682, 270, 124, 124 },  // brightness
        { 820, 266, 124, 124 },  // mallet hardness
        { 956, 266, 124, 124 },  // damping
        { 1140, 266, 124, 124 }, // reverb mix
        { 1280, 268, 124, 124 }, // delay time
        { 1424, 272, 124, 124 }, // stereo spread
    } },
    { {
        { 559, 403, 100, 32 },   // timbre
        { 695, 401, 101, 34 },   // brightness
        { 834, 401, 101, 34 },   // mallet hardness
        { 970, 403, 100, 32 },   // damping
        { 1152, 401, 101, 34 },  // reverb mix
        { 1293, 401, 101, 34 },  // delay time
        { 1436, 401, 101, 34 },  // stereo spread
    } },
};

// The read-out font is 17 design pixels high, kept between 12 (still legible in the smallest
// window) and 19.
constexpr float readOutDesignFontHeight = 17.0f;
constexpr float readOutMinimumFontHeight = 12.0f;
constexpr float readOutMaximumFontHeight = 19.0f;
} // namespace

const SkinLayout& forSkin(Skin skin)
{
    return skin == Skin::wooden ? woodenLayout : cosmicLayout;
}

Scale scaleFor(const SkinLayout& canvas, int windowWidth, int windowHeight)
{
    const auto sx = static_cast<float>(windowWidth) / canvas.designWidth;
    const auto sy = static_cast<float>(windowHeight) / canvas.designHeight;
    return { sx, sy, juce::jmin(sx, sy) };
}

juce::Rectangle<float> toWindow(const DesignRect& rect, const Scale& scale)
{
    return { rect.x * scale.sx, rect.y * scale.sy, rect.width * scale.sx, rect.height * scale.sy };
}

juce::Rectangle<int> toBounds(const DesignRect& rect, const Scale& scale)
{
    return { juce::roundToInt(rect.x * scale.sx), juce::roundToInt(rect.y * scale.sy),
             juce::roundToInt(rect.width * scale.sx), juce::roundToInt(rect.height * scale.sy) };
}

float readOutFontHeight(const Scale& scale)
{
    return juce::jlimit(readOutMinimumFontHeight, readOutMaximumFontHeight, readOutDesignFontHeight * scale.s);
}
} // namespace lumenharp::layout
