#include "ValueReadout.h"

#include "../lookandfeel/EchoLookAndFeel.h"

#include <algorithm>

ValueReadout::ValueReadout (Describe describeSlot) : describe (std::move (describeSlot))
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
    setVisible (false);
}

ValueReadout::~ValueReadout()
{
    for (auto* slider : followed)
        slider->removeMouseListener (this);
}

void ValueReadout::follow (juce::Slider& slider)
{
    followed.push_back (&slider);
    slider.addMouseListener (this, false);
}

void ValueReadout::paint (juce::Graphics& g)
{
    EchoLookAndFeel::drawValueReadout (g, getLocalBounds().toFloat(), text.name, text.value);
}

juce::Slider* ValueReadout::followedSlider (const juce::MouseEvent& e) const
{
    const auto found = std::find (followed.begin(), followed.end(), e.eventComponent);
    return found != followed.end() ? *found : nullptr;
}

void ValueReadout::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* slider = followedSlider (e))
        show (*slider);
}

// A menu click opens a menu over the control, so it shows nothing.
void ValueReadout::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        hide();
    else
        mouseEnter (e);
}

void ValueReadout::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) { mouseEnter (e); }

// The framework holds a dragged slider under the mouse until the button is up, so a drag keeps
// the readout up off the knob too, and it goes when the button is released away from it.
void ValueReadout::mouseExit (const juce::MouseEvent& e)
{
    if (followedSlider (e) == shown)
        hide();
}

void ValueReadout::show (juce::Slider& slider)
{
    shown = &slider;
    text = describe (slider);
    placeOver (slider);

    setVisible (true);
    toFront (false);
    repaint();
}

void ValueReadout::hide()
{
    shown = nullptr;
    text = {};
    setVisible (false);
}

// A refresh also makes sure the slider still has the mouse: whatever took it (a menu, another
// window) the readout does not outlive it by more than a tick.
void ValueReadout::refresh()
{
    if (shown == nullptr)
        return;

    if (! shown->isMouseOverOrDragging (true))
    {
        hide();
        return;
    }

    auto now = describe (*shown);

    if (now.name != text.name || now.value != text.value)
    {
        text = std::move (now);
        repaint();
    }
}

void ValueReadout::placeOver (const juce::Slider& slider)
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // Below the panel's full size the readout keeps its full size on the screen: it is enlarged
    // in the panel by as much as the panel is shrunk.
    const float panelScale = juce::Component::getApproximateScaleFactorForComponent (parent);
    const float enlargement = panelScale > 0.0f && panelScale < 1.0f ? 1.0f / panelScale : 1.0f;
    const int w = juce::roundToInt ((float) width * enlargement);
    const int h = juce::roundToInt ((float) height * enlargement);

    const auto target = slider.getBounds();
    const bool fader = slider.getSliderStyle() == juce::Slider::LinearHorizontal;
    const int clearance = fader ? clearanceAboveFader : clearanceAboveKnob;
    const int x = juce::jlimit (0, juce::jmax (0, parent->getWidth() - w), target.getCentreX() - w / 2);
    const int above = target.getY() - clearance - h;
    const int y = above >= 0 ? above : target.getBottom() + 2;

    setTransform ({});
    setBounds (x, y, width, height);
    setTransform (juce::AffineTransform::scale (enlargement, enlargement, (float) x, (float) y));
}
