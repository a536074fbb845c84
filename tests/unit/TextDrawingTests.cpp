/*
 * Pins down how EchoLookAndFeel draws text and simple controls: one shared Arial font that follows
 * setFontSize, toggle buttons drawn as their caption alone, combo boxes drawn as a bare rounded
 * outline, and the colours a slider's text box takes from its slider. The picture tests paint the
 * expected image with ordinary Graphics calls and compare it pixel for pixel with a snapshot of
 * the real component, using the helpers from PictureTesting.h. hasInk first rules out a comparison
 * that passes only because both images are blank.
 */
#include "lookandfeel/EchoLookAndFeel.h"
#include "lookandfeel/FontMaking.h"

#include "PictureTesting.h"

#include <memory>

namespace
{
using vimbrel::test::hasInk;
using vimbrel::test::samePixels;
using vimbrel::test::snapshot;

::testing::AssertionResult isArial (const juce::Font& font, float height)
{
    // The height must match exactly and the style must be plain; a failure message shows the face,
    // height and style flags actually found.
    if (font.getTypefaceName() == "Arial" && font.getHeight() == height && font.getStyleFlags() == juce::Font::plain)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "'" << font.getTypefaceName() << "' " << font.getHeight() << ", style "
                                         << font.getStyleFlags();
}

// Combo boxes, popup menus and slider text boxes share one font: Arial 11, until a new size is set.
TEST (TextDrawing, FontIsArialElevenUntilResized)
{
    EchoLookAndFeel lookAndFeel;
    juce::ComboBox box;
    juce::Slider slider;

    // Builds a new text box on each call so it reflects the current font size; the unique_ptr owns
    // the returned label, which is deleted once its font has been read.
    const auto textBoxFont = [&]
    {
        std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (slider));
        return label->getFont();
    };

    EXPECT_TRUE (isArial (lookAndFeel.getComboBoxFont (box), 11.0f));
    EXPECT_TRUE (isArial (lookAndFeel.getPopupMenuFont(), 11.0f));
    EXPECT_TRUE (isArial (textBoxFont(), 11.0f));

    // One call moves all three fonts to the new size together.
    lookAndFeel.setFontSize (14.5f);

    EXPECT_TRUE (isArial (lookAndFeel.getComboBoxFont (box), 14.5f));
    EXPECT_TRUE (isArial (lookAndFeel.getPopupMenuFont(), 14.5f));
    EXPECT_TRUE (isArial (textBoxFont(), 14.5f));
}

// A toggle button shows its caption alone, from 10 % plus 30 % of its width (each truncated),
// above a bottom margin of 16 % of its width; no tick box, whatever its state.
TEST (TextDrawing, ToggleButtonShowsOnlyItsCaption)
{
    struct Case
    {
        int width, height;
        bool toggledOn;
        float fontSize;
        juce::Rectangle<int> textArea;
    };

    // The text area's x is trunc(0.1 w) + trunc(0.3 w), its width is the rest, and its height is h
    // - trunc(0.16 w): for 95 x 40 that is x = 9 + 28 = 37 and height 40 - 15 = 25, where
    // truncating 0.4 * 95 = 38 in one step would be wrong.
    const Case cases[] = {
        { 100, 30, false, 11.0f, { 40, 0, 60, 14 } },
        { 100, 30, true, 11.0f, { 40, 0, 60, 14 } },
        { 95, 40, false, 11.0f, { 37, 0, 58, 25 } }, // 9 + 28, not 38
        { 100, 40, false, 15.0f, { 40, 0, 60, 24 } },
    };

    EchoLookAndFeel lookAndFeel;
    juce::ToggleButton button ("Stereo feedback");
    button.setLookAndFeel (&lookAndFeel);
    // A distinctive text colour proves the caption's colour comes from textColourId.
    button.setColour (juce::ToggleButton::textColourId, juce::Colours::darkgreen);

    for (const auto& c : cases)
    {
        lookAndFeel.setFontSize (c.fontSize);
        button.setSize (c.width, c.height);
        // dontSendNotification flips the state without calling any listeners.
        button.setToggleState (c.toggledOn, juce::dontSendNotification);

        // The expected image starts fully transparent, so any stray drawing by the button, such as
        // a tick box, shows up as a difference.
        juce::Image expected (juce::Image::ARGB, c.width, c.height, true);
        {
            juce::Graphics g (expected);
            g.setFont (FontMaking::make ("Arial", c.fontSize));
            g.setColour (juce::Colours::darkgreen);
            // One line with a minimum horizontal scale of 0, drawn in the text area the case
            // gives.
            g.drawFittedText ("Stereo feedback", c.textArea, juce::Justification::centredLeft, 1, 0.0f);
        }

        EXPECT_TRUE (hasInk (expected)) << "the font draws nothing";
        EXPECT_TRUE (samePixels (snapshot (button), expected))
            << c.width << " x " << c.height << (c.toggledOn ? ", on" : ", off") << ", font " << c.fontSize;
    }

    // Detaches the look-and-feel from the button before the locals are destroyed.
    button.setLookAndFeel (nullptr);
}

// A combo box is a rounded outline 2 pixels wide inside its edge, in its outline colour: no fill,
// no arrow.
TEST (TextDrawing, ComboBoxIsARoundedOutline)
{
    EchoLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);

    juce::Image image (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (image);
        // The last four numbers mark the button area on the right (x 96 to 119), where a default
        // look-and-feel would draw an arrow.
        lookAndFeel.drawComboBox (g, 120, 24, true, 96, 0, 24, 24, box);
    }

    // Stroke pixels are the outline colour at (almost) full strength; all others stay clear.
    struct Probe
    {
        int x, y;
        bool stroked;
    };

    // The stroke fills rows 0 to 1 and 22 to 23 and columns 0 to 1 and 118 to 119, with row 2,
    // column 2 and column 117 clear. The corner pixels stay clear because of the rounding, the
    // centre stays clear because there is no fill, and two points inside the button area stay
    // clear because there is no arrow.
    const Probe probes[] = {
        { 60, 0, true },    { 60, 1, true },   { 60, 2, false },   { 60, 22, true },
        { 60, 23, true },   { 0, 12, true },   { 1, 12, true },    { 2, 12, false },
        { 118, 12, true },  { 119, 12, true }, { 117, 12, false }, { 0, 0, false },
        { 119, 23, false }, { 60, 12, false }, { 108, 12, false }, { 100, 8, false },
    };

    for (const auto& p : probes)
    {
        const auto pixel = image.getPixelAt (p.x, p.y);

        // Alpha down to 0xf0 allows for antialiasing, and the colour is compared at full alpha so
        // only its hue must match.
        if (p.stroked)
            EXPECT_TRUE (pixel.getAlpha() >= 0xf0 && pixel.withAlpha ((juce::uint8) 0xff) == juce::Colours::red)
                << "at " << p.x << ", " << p.y << ": " << pixel.toDisplayString (true);
        else
            EXPECT_EQ (0, pixel.getAlpha()) << "at " << p.x << ", " << p.y;
    }
}

// The text box label takes its colours from the slider; its editor background is opaque except
// on a bar slider, where it lets 30 % through.
TEST (TextDrawing, SliderTextBoxTakesTheSlidersColours)
{
    struct Case
    {
        juce::Slider::SliderStyle style;
        float editorBackgroundAlpha;
    };

    const Case cases[] = {
        { juce::Slider::LinearBar, 0.7f },
        { juce::Slider::LinearBarVertical, 1.0f },
        { juce::Slider::LinearHorizontal, 1.0f },
        { juce::Slider::RotaryVerticalDrag, 1.0f },
    };

    const auto text = juce::Colours::orange, outline = juce::Colours::purple, highlight = juce::Colours::cyan;
    // The background already has alpha 0.2, and the editor's expected background replaces that
    // alpha with 0.7 or 1.0 instead of scaling it, which would give 0.14 or 0.2.
    const auto background = juce::Colours::navy.withAlpha (0.2f);

    EchoLookAndFeel lookAndFeel;
    juce::Slider slider;
    slider.setColour (juce::Slider::textBoxTextColourId, text);
    slider.setColour (juce::Slider::textBoxOutlineColourId, outline);
    slider.setColour (juce::Slider::textBoxHighlightColourId, highlight);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, background);

    for (const auto& c : cases)
    {
        // Tags any failure in this pass with the numeric slider style.
        SCOPED_TRACE ((int) c.style);
        slider.setSliderStyle (c.style);
        std::unique_ptr<juce::Label> label (lookAndFeel.createSliderTextBox (slider));

        EXPECT_EQ (juce::String ("n"), label->getName());
        EXPECT_TRUE (label->getText().isEmpty());
        EXPECT_EQ (juce::Justification::centred, label->getJustificationType().getFlags());
        EXPECT_EQ (text, label->findColour (juce::Label::textColourId));
        // The label itself stays transparent whatever background the slider sets; only the editor
        // takes the slider's background.
        EXPECT_EQ (juce::Colours::transparentBlack, label->findColour (juce::Label::backgroundColourId));
        EXPECT_EQ (outline, label->findColour (juce::Label::outlineColourId));
        EXPECT_EQ (text, label->findColour (juce::TextEditor::textColourId));
        EXPECT_EQ (background.withAlpha (c.editorBackgroundAlpha),
                   label->findColour (juce::TextEditor::backgroundColourId));
        EXPECT_EQ (highlight, label->findColour (juce::TextEditor::highlightColourId));
        EXPECT_EQ (outline, label->findColour (juce::TextEditor::outlineColourId));
    }
}
} // namespace
