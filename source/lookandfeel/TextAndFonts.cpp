/*
 * Draws the text parts of the toggle buttons, combo boxes, popup menus and slider text boxes, all
 * in the shared textFont. setFontSize replaces that font, so a toggle button or combo box picks up
 * the new size at its next paint, while a slider text box takes it only when it is created.
 */
#include "EchoLookAndFeel.h"

#include "FontMaking.h"

// A toggle button is its caption alone, set in from the left; its state is not shown.
void EchoLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (textFont);

    const int w = button.getWidth();
    const int h = button.getHeight();
    // Each share is truncated on its own: a width of 50 gives 5 + 15 = 20, so the caption starts
    // 20 pixels in.
    const int left = (int) ((float) w * 0.1f) + (int) ((float) w * 0.3f);
    // The bottom gap is taken from the width, not the height: a width of 50 leaves 8 pixels free
    // at the bottom.
    const int bottomGap = (int) ((float) w * 0.16f);

    g.drawFittedText (button.getButtonText(), left, 0, w - left, h - bottomGap, juce::Justification::centredLeft, 1,
                      0.0f);
}

// Only an outline: the box's label draws the text, and there is no arrow.
void EchoLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The 1-pixel inset keeps the 2-pixel stroke, which is centred on the rectangle's edge, inside
    // the box.
    g.drawRoundedRectangle (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 4.0f, 2.0f);
}

juce::Font EchoLookAndFeel::getComboBoxFont (juce::ComboBox&) { return textFont; }

juce::Font EchoLookAndFeel::getPopupMenuFont() { return textFont; }

juce::Label* EchoLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto label = std::make_unique<juce::Label> ("n", juce::String());
    label->setJustificationType (juce::Justification::centred);

    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    // A LinearBar's editing background is drawn at 70 % alpha, every other style's fully opaque.
    const float backgroundAlpha = slider.getSliderStyle() == juce::Slider::LinearBar ? 0.7f : 1.0f;

    label->setColour (juce::Label::textColourId, text);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::textColourId, text);
    label->setColour (juce::TextEditor::backgroundColourId,
                      slider.findColour (juce::Slider::textBoxBackgroundColourId).withAlpha (backgroundAlpha));
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    label->setColour (juce::TextEditor::outlineColourId, outline);

    label->setFont (textFont);
    // release() hands the label's ownership to the caller.
    return label.release();
}

void EchoLookAndFeel::setFontSize (float height) { textFont = FontMaking::make ("Arial", height); }
