#include "ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>

namespace lumenharp::window
{
namespace
{
struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A connection for each look, closed again at once: one kept open would outlive the virtual
// server, which goes before the program's static objects do.
using Connection = std::unique_ptr<Display, DisplayCloser>;
Connection connect()
{
    return Connection(XOpenDisplay(nullptr));
}

struct ImageDestroyer
{
    void operator()(XImage* image) const { XDestroyImage(image); }
};
} // namespace

juce::Image screenPixels(juce::Rectangle<int> screenArea)
{
    const auto connection = connect();
    auto* display = connection.get();
    if (display == nullptr || screenArea.isEmpty())
        return {};

    // Everything the framework has sent is drawn before the pixels are read.
    XSync(display, False);
    const std::unique_ptr<XImage, ImageDestroyer> shown(
        XGetImage(display, DefaultRootWindow(display), screenArea.getX(), screenArea.getY(),
                  static_cast<unsigned int>(screenArea.getWidth()), static_cast<unsigned int>(screenArea.getHeight()),
                  AllPlanes, ZPixmap));
    if (shown == nullptr)
        return {};

    juce::Image picture(juce::Image::RGB, screenArea.getWidth(), screenArea.getHeight(), false,
                        juce::SoftwareImageType());
    const juce::Image::BitmapData pixels(picture, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < screenArea.getHeight(); ++y)
        for (int x = 0; x < screenArea.getWidth(); ++x)
        {
            // A 24-bit true-colour screen: red, green and blue in the low three bytes.
            const auto value = XGetPixel(shown.get(), x, y);
            pixels.setPixelColour(x, y, juce::Colour(static_cast<juce::uint32>(0xFF000000u | (value & 0xFFFFFFu))));
        }
    return picture;
}

void movePointerTo(juce::Point<int> screenPosition)
{
    if (const auto connection = connect(); auto* display = connection.get())
    {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, screenPosition.x, screenPosition.y);
        XSync(display, False);
    }
}

int differingPixels(const juce::Image& a, const juce::Image& b, int tolerance)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + b.getWidth() * b.getHeight();

    const auto apart = [tolerance](juce::uint8 p, juce::uint8 q) { return std::abs(int(p) - int(q)) > tolerance; };
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            if (apart(p.getRed(), q.getRed()) || apart(p.getGreen(), q.getGreen()) || apart(p.getBlue(), q.getBlue()))
                ++differing;
        }
    return differing;
}
} // namespace lumenharp::window
