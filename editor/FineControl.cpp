#include "editor/FineControl.h"

#include "editor/TypedValue.h"

#include <cmath>

namespace lumenharp::controls
{
namespace
{
// The share of the range each key moves, as the best-known instrument plug-ins step.
constexpr double arrowStep = 0.01;
constexpr double fineArrowStep = 0.001;
constexpr double pageStep = 0.1;
// Shift makes a drag and the wheel this many times finer.
constexpr int fineFactor = 10;
// The share of the range one unit of the wheel moves, as the framework's own wheel does.
constexpr double wheelShare = 0.15;

bool isShortcut(const juce::ModifierKeys& mods)
{
    return mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown();
}

double onStep(double value, juce::Range<double> range, double interval)
{
    const auto limited = range.clipValue(value);
    if (interval <= 0.0)
        return limited;
    return range.clipValue(range.getStart() + interval * std::round((limited - range.getStart()) / interval));
}

// The framework sends a press's modifiers before the press itself reaches the slider.
juce::ModifierKeys pressModifiers()
{
    return juce::ModifierKeys::currentModifiers;
}
} // namespace

FineControl::FineControl(juce::Slider& sliderToServe, juce::RangedAudioParameter* parameterToServe)
    : slider(sliderToServe), parameter(parameterToServe)
{
    slider.addListener(this);
    slider.addMouseListener(this, false);
    slider.addKeyListener(this);
}

FineControl::~FineControl()
{
    slider.removeKeyListener(this);
    slider.removeMouseListener(this);
    slider.removeListener(this);
}

std::optional<double> FineControl::valueAfterKey(const juce::KeyPress& key, double value, juce::Range<double> range,
                                                 double interval)
{
    // Shortcuts with Ctrl, Alt or Command are the host's.
    if (isShortcut(key.getModifiers()))
        return std::nullopt;

    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::homeKey)
        return range.getStart();
    if (code == juce::KeyPress::endKey)
        return range.getEnd();

    const auto fine = key.getModifiers().isShiftDown();
    const auto share = [&]() -> double {
        if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
            return fine ? fineArrowStep : arrowStep;
        if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
            return fine ? -fineArrowStep : -arrowStep;
        if (code == juce::KeyPress::pageUpKey)
            return pageStep;
        if (code == juce::KeyPress::pageDownKey)
            return -pageStep;
        return 0.0;
    }();
    if (share == 0.0)
        return std::nullopt;

    // Never less than one of the parameter's own steps, and always on one of them.
    auto step = range.getLength() * share;
    if (interval > 0.0 && std::abs(step) < interval)
        step = std::copysign(interval, step);
    return onStep(value + step, range, interval);
}

bool FineControl::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    const auto target = valueAfterKey(key, slider.getValue(), slider.getRange(), slider.getInterval());
    if (! target.has_value())
        return false;
    // The host sees the step as one gesture, as after a drag.
    const juce::Slider::ScopedDragNotification gesture(slider);
    slider.setValue(*target, juce::sendNotificationSync);
    return true;
}

void FineControl::sliderDragStarted(juce::Slider*)
{
    const auto mods = pressModifiers();
    const auto fine = mods.isShiftDown() && mods.isAnyMouseButtonDown();
    const auto menu = mods.isPopupMenu();
    if (! (fine || menu) || borrowedDragSettings.has_value())
        return;

    // From here on the press and its drag move the value from where it is, by the pointer's way
    // over ten times the usual distance (a right-click's press by nothing at all).
    borrowedDragSettings = DragSettings { slider.getMouseDragSensitivity(), slider.getSliderSnapsToMousePosition() };
    const auto plainPixels = slider.isRotary() ? slider.getMouseDragSensitivity()
                                               : juce::jmax(1, juce::roundToInt(std::abs(slider.getPositionOfValue(slider.getMaximum())
                                                                                         - slider.getPositionOfValue(slider.getMinimum()))));
    slider.setSliderSnapsToMousePosition(false);
    slider.setMouseDragSensitivity(plainPixels * fineFactor);
}

void FineControl::sliderDragEnded(juce::Slider*)
{
    if (const auto settings = std::exchange(borrowedDragSettings, std::nullopt))
    {
        slider.setMouseDragSensitivity(settings->pixelsForWholeRange);
        slider.setSliderSnapsToMousePosition(settings->snapsToPointer);
    }
}

void FineControl::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;
    // The press has begun a drag of nothing; it ends here, before the menu takes the pointer.
    slider.mouseUp(e.getEventRelativeTo(&slider));
    showContextMenu();
}

void FineControl::followShift(bool shiftDown)
{
    slider.setScrollWheelEnabled(! shiftDown);
}

void FineControl::mouseMove(const juce::MouseEvent& e)
{
    followShift(e.mods.isShiftDown());
}

void FineControl::mouseEnter(const juce::MouseEvent& e)
{
    followShift(e.mods.isShiftDown());
}

void FineControl::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The framework's wheel has had the turn unless Shift is held.
    if (slider.isScrollWheelEnabled() || ! e.mods.isShiftDown() || e.mods.isAnyMouseButtonDown())
    {
        followShift(e.mods.isShiftDown());
        return;
    }
    // Some systems turn a vertical wheel into a horizontal one while Shift is held: either way
    // is the same turn here.
    const auto turn = (std::abs(wheel.deltaX) > std::abs(wheel.deltaY) ? -wheel.deltaX : wheel.deltaY)
                      * (wheel.isReversed ? -1.0f : 1.0f);
    if (turn == 0.0f)
        return;
    const auto range = slider.getRange();
    auto step = range.getLength() * wheelShare * static_cast<double>(turn) / fineFactor;
    const auto interval = slider.getInterval();
    if (interval > 0.0 && std::abs(step) < interval)
        step = std::copysign(interval, step);
    const juce::Slider::ScopedDragNotification gesture(slider);
    slider.setValue(onStep(slider.getValue() + step, range, interval), juce::sendNotificationSync);
}

juce::PopupMenu FineControl::createContextMenu()
{
    juce::PopupMenu menu;
    menu.addItem(typeValueItem, "Type a value...", onTypeValue != nullptr);
    menu.addItem(resetItem, "Reset to default", parameter != nullptr);

    if (parameter == nullptr)
        return menu;
    if (auto* editor = slider.findParentComponentOfClass<juce::AudioProcessorEditor>())
        if (auto* host = editor->getHostContext())
            if (const auto hostMenu = host->getContextMenuForParameter(parameter))
            {
                // The host's entries carry their own actions.
                const auto entries = hostMenu->getEquivalentPopupMenu();
                if (entries.getNumItems() > 0)
                {
                    menu.addSeparator();
                    for (juce::PopupMenu::MenuItemIterator item(entries); item.next();)
                        menu.addItem(item.getItem());
                }
            }
    return menu;
}

void FineControl::menuChosen(int item)
{
    if (item == typeValueItem && onTypeValue != nullptr)
        onTypeValue();
    else if (item == resetItem && parameter != nullptr)
        lumenharp::typedvalue::setAsOneGesture(*parameter, parameter->convertFrom0to1(parameter->getDefaultValue()));
}

void FineControl::showContextMenu()
{
    const auto options = juce::PopupMenu::Options().withTargetComponent(&slider).withMousePosition();
    createContextMenu().showMenuAsync(options, [control = juce::Component::SafePointer<juce::Slider>(&slider), this](int item) {
        // The control goes with its slider.
        if (control != nullptr)
            menuChosen(item);
    });
}
} // namespace lumenharp::controls
