#include "editor/PopupTraces.h"

namespace lumenharp::popups
{
namespace
{
// The framework's drop shadow reaches 10 pixels out and is moved 2 pixels down; a little more
// covers its blur.
constexpr int shadowMargin = 14;

// Watches one pop-up and deletes itself with it.
class TraceEraser final : private juce::ComponentListener
{
public:
    explicit TraceEraser(juce::Component& popupToWatch) : popup(popupToWatch)
    {
        popup.addComponentListener(this);
        remember();
    }

private:
    void componentMovedOrResized(juce::Component&, bool, bool) override { remember(); }

    void componentVisibilityChanged(juce::Component&) override
    {
        if (popup.isVisible())
            remember();
        else
            repaintWhatWasCovered();
    }

    void componentBeingDeleted(juce::Component&) override
    {
        repaintWhatWasCovered();
        popup.removeComponentListener(this);
        delete this;
    }

    void remember()
    {
        if (popup.isShowing())
            covered = popup.getScreenBounds().expanded(shadowMargin);
    }

    void repaintWhatWasCovered()
    {
        if (covered.isEmpty())
            return;

        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent(i); window != nullptr && window != &popup && window->isShowing())
            {
                const auto area = window->getLocalArea(nullptr, covered).getIntersection(window->getLocalBounds());
                if (! area.isEmpty())
                    window->repaint(area);
            }
        covered = {};
    }

    juce::Component& popup;
    juce::Rectangle<int> covered;
};
} // namespace

void repaintWhatItCoversWhenClosed(juce::Component& popup)
{
    // Owned by the listener list it joins: it deletes itself when the pop-up goes.
    new TraceEraser(popup);
}
} // namespace lumenharp::popups
