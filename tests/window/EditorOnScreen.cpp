#include "EditorOnScreen.h"

#include "ScreenPixels.h"

namespace lumenharp::window
{
namespace
{
// The window's top-left corner on the screen; the pointer rests at the screen's corner, outside.
constexpr int windowLeft = 40;
constexpr int windowTop = 30;

// A few of the editor's 33 ms ticks between two looks at the screen; a busy machine gets ten
// seconds before the last look is taken as it stands.
constexpr int settleStepMilliseconds = 60;
constexpr int settleDeadlineMilliseconds = 10000;
// Two looks in a row that find the screen as it was.
constexpr int settledLooks = 2;
constexpr int menuStepMilliseconds = 20;
constexpr int menuDeadlineMilliseconds = 5000;
// Several of a menu's own 20 ms looks at the pointer.
constexpr int menuPauseMilliseconds = 150;
// Long enough for the window to be mapped and painted for the first time.
constexpr int showMilliseconds = 200;

void sendPointer(juce::ComponentPeer& peer, juce::Point<int> position, juce::ModifierKeys buttons)
{
    // The window system's event handler keeps the buttons held as it reports them; menus look there.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags(buttons.getRawFlags());
    peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                          juce::Time::currentTimeMillis());
}

void clickThrough(juce::ComponentPeer& peer, juce::Point<int> position, juce::ModifierKeys button)
{
    sendPointer(peer, position, {});
    sendPointer(peer, position, button);
    sendPointer(peer, position, {});
}
} // namespace

EditorOnScreen::EditorOnScreen()
{
    editor = std::make_unique<LumenharpAudioProcessorEditor>(processor);
    editor->setTopLeftPosition(windowLeft, windowTop);
    editor->setVisible(true);
    editor->addToDesktop(0);
    movePointerTo({ 0, 0 });
    runFor(showMilliseconds);
    // The window is the active one, as a window manager makes it when it opens or is clicked;
    // the virtual display has no window manager, and the focus events of the window before
    // this one may still be arriving.
    editor->grabKeyboardFocus();
    runFor(showMilliseconds);
}

EditorOnScreen::~EditorOnScreen()
{
    editor.reset();
    runFor(settleStepMilliseconds);
}

void EditorOnScreen::runFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

juce::Image EditorOnScreen::settledPixels()
{
    const auto area = editor->getScreenBounds();
    const auto look = [this, area] {
        runFor(settleStepMilliseconds);
        // Whatever the window has been asked to repaint is drawn before the screen is read, so
        // that a busy machine's late repaint is not taken for a trace.
        if (auto* peer = editor->getPeer())
            peer->performAnyPendingRepaintsNow();
        return screenPixels(area);
    };
    auto previous = look();
    int unchangedLooks = 0;
    for (int waited = 0; waited < settleDeadlineMilliseconds; waited += settleStepMilliseconds)
    {
        auto current = look();
        unchangedLooks = differingPixels(previous, current) == 0 ? unchangedLooks + 1 : 0;
        if (unchangedLooks == settledLooks)
            return current;
        previous = current;
    }
    return previous;
}

juce::Image EditorOnScreen::freshPaint()
{
    return editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
}

void EditorOnScreen::pointerEvent(juce::Point<int> position, juce::ModifierKeys buttons)
{
    if (auto* peer = editor->getPeer())
        sendPointer(*peer, position, buttons);
}

void EditorOnScreen::click(juce::Point<int> position, bool rightButton)
{
    if (auto* peer = editor->getPeer())
        clickThrough(*peer, position,
                     rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
}

void EditorOnScreen::doubleClick(juce::Point<int> position)
{
    click(position);
    click(position);
}

void EditorOnScreen::clickIn(juce::Component& window, juce::Point<int> position)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return;
    // A menu follows the pointer on a timer of its own, and takes a release as a choice only
    // after it has seen the pointer over it and the button down: the hand rests a moment at
    // each step, as a user's does.
    const juce::Component::SafePointer<juce::Component> stillOpen(&window);
    for (const auto buttons : { juce::ModifierKeys(), juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                juce::ModifierKeys() })
    {
        if (stillOpen == nullptr)
            return;
        sendPointer(*peer, position, buttons);
        runFor(menuPauseMilliseconds);
    }
}

void EditorOnScreen::movePointerAway()
{
    // Past the window's right edge, where the peer reports the pointer as gone.
    pointerEvent({ editor->getWidth() + windowLeft, editor->getHeight() / 2 }, {});
}

void EditorOnScreen::press(const juce::KeyPress& key)
{
    if (auto* peer = editor->getPeer())
        peer->handleKeyPress(key);
}

juce::Component* EditorOnScreen::openMenu()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* component = modal.getModalComponent(i); component != nullptr && component->isOnDesktop())
            return component;
    return nullptr;
}

juce::Component* EditorOnScreen::waitForMenu(bool open)
{
    for (int waited = 0; waited < menuDeadlineMilliseconds; waited += menuStepMilliseconds)
    {
        auto* menu = openMenu();
        if ((menu != nullptr && menu->isShowing()) == open)
            return menu;
        runFor(menuStepMilliseconds);
    }
    return openMenu();
}
} // namespace lumenharp::window
