#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vimbrel::test
{
// The mouse driven as a user's would be over a panel whose window is on the display: moved,
// pressed, dragged, released and wheeled at points of the panel. Each event reaches the window
// through its peer as it would from the X server, but at once, and the main mouse source is put
// where the event happens, so that the framework's questions about the mouse are answered as on
// a desktop.
class PanelPointer
{
public:
    // The points are in the coordinates of `panelComponent` (the editor's content), whose
    // top-level window must be on the display.
    explicit PanelPointer (juce::Component& panelComponent) : content (panelComponent) {}

    // A window larger than the display (the panel at 200 %) is moved first where the point
    // lies off the display, so that the point is on it: the display answers where the mouse is.
    void at (juce::Point<int> panelPoint, juce::ModifierKeys buttons = {})
    {
        bringOnScreen (panelPoint);
        atScreen (content.localPointToGlobal (panelPoint).toFloat(), buttons);
    }

    void wheelAt (juce::Point<int> panelPoint, float deltaY)
    {
        at (panelPoint);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        auto* peer = content.getPeer();
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                peer->globalToLocal (content.localPointToGlobal (panelPoint).toFloat()),
                                juce::Time::currentTimeMillis(), wheel);
    }

    // Presses at `from`, drags upwards in steps of `step` panel pixels and releases at the end.
    void dragUp (juce::Point<int> from, int steps, int step = 10)
    {
        const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        at (from);
        at (from, down);

        for (int i = 1; i <= steps; ++i)
            at (from.translated (0, -i * step), down);

        at (from.translated (0, -steps * step));
    }

    void rightClickAt (juce::Point<int> panelPoint)
    {
        at (panelPoint, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
        at (panelPoint);
    }

    // Out of the window, as the window's peer sees the mouse go.
    void leaveWindow() { atScreen (outsideWindow(), {}); }

private:
    static juce::Rectangle<int> display() { return juce::Desktop::getInstance().getDisplays().getTotalBounds (true); }

    void bringOnScreen (juce::Point<int> panelPoint)
    {
        const auto screen = content.localPointToGlobal (panelPoint);
        const auto area = display().reduced (20);

        if (area.contains (screen))
            return;

        auto* window = content.getTopLevelComponent();
        window->setTopLeftPosition (window->getScreenPosition() + (area.getCentre() - screen));
    }

    // A point of the display next to the window, on whichever side has room.
    juce::Point<float> outsideWindow() const
    {
        const auto window = content.getTopLevelComponent()->getScreenBounds();
        const auto centre = window.getCentre();
        const juce::Point<int> sides[] = { { window.getRight() + 20, centre.y },
                                           { window.getX() - 20, centre.y },
                                           { centre.x, window.getBottom() + 20 },
                                           { centre.x, window.getY() - 20 } };

        for (const auto& side : sides)
            if (display().contains (side))
                return side.toFloat();

        return sides[0].toFloat();
    }

    void atScreen (juce::Point<float> screen, juce::ModifierKeys buttons)
    {
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (screen);
        auto* peer = content.getPeer();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screen), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    juce::Component& content;
};
} // namespace vimbrel::test
