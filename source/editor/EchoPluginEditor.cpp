#include "EchoPluginEditor.h"

#include "../lookandfeel/FontMaking.h"
#include "../lookandfeel/PanelPictures.h"
#include "RightClickable.h"
#include "WindowSize.h"

#include <algorithm>
#include <cmath>

NewProjectAudioProcessorEditor::NewProjectAudioProcessorEditor (NewProjectAudioProcessor* processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit), processor (processorToEdit)
{
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (contentComponent);
    contentComponent.setSize (panel::width, panel::height);
    setSize (panel::width, panel::height);

    setUpControls();
    setUpLabels();
    contentComponent.addChildComponent (valueReadout);
    contentComponent.addMouseListener (this, false);
    openUserSettings();
    makeResizable();
    updateControls();
    startTimer (refreshMilliseconds);
}

NewProjectAudioProcessorEditor::~NewProjectAudioProcessorEditor() { setLookAndFeel (nullptr); }

NewProjectAudioProcessorEditor::ControlComponents NewProjectAudioProcessorEditor::makeControlComponents()
{
    ControlComponents components;

    for (size_t i = 0; i < components.size(); ++i)
    {
        const auto& control = *panel::controls[i];

        if (control.kind == panel::Kind::key)
            components[i] = std::make_unique<RightClickable<juce::TextButton>> (control.name);
        else
            components[i] = std::make_unique<RightClickable<juce::Slider>> (control.name);
    }

    return components;
}

juce::Component& NewProjectAudioProcessorEditor::componentFor (const panel::Control& control)
{
    const auto row = std::find (std::begin (panel::controls), std::end (panel::controls), &control);

    // Only the rows of the table have a component; anything else is a fault in the caller.
    if (row == std::end (panel::controls))
    {
        jassertfalse;
        return contentComponent;
    }

    return *controlComponents[(size_t) (row - std::begin (panel::controls))];
}

void NewProjectAudioProcessorEditor::setUpControls()
{
    contentComponent.addAndMakeVisible (tempoValueLabel);
    tempoValueLabel.setColour (juce::Label::textColourId, juce::Colours::lightyellow);

    for (const auto* control : panel::controls)
    {
        auto& component = componentFor (*control);
        contentComponent.addAndMakeVisible (component);
        dynamic_cast<MenuClickTarget&> (component).onMenuClick = [this, slot = control->slot]
        { showContextMenu (slot); };

        if (control->kind == panel::Kind::key)
        {
            auto& key = dynamic_cast<juce::Button&> (component);
            key.addListener (this);
            key.setBounds (control->bounds);
            key.setClickingTogglesState (true);
            key.setRadioGroupId (control->radioGroup);
            continue;
        }

        auto& slider = dynamic_cast<juce::Slider&> (component);

        // The magic-eye lamp only shows the level; it takes no mouse input and writes nothing.
        if (control->kind == panel::Kind::lamp)
        {
            slider.setEnabled (false);
        }
        else
        {
            slider.addListener (this);
            valueReadout.follow (slider);
        }

        slider.setRange (control->range.minimum, control->range.maximum, control->range.interval);
        slider.setSliderStyle (control->kind == panel::Kind::fader ? juce::Slider::LinearHorizontal
                                                                   : juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setBounds (control->bounds);
    }

    // A double-click, or a single click with Alt held, takes the tone back to flat.
    toneSlider.setDoubleClickReturnValue (true, 0.5, juce::ModifierKeys::altModifier);

    // The logo hot-spot is invisible; its state flips at each click and means nothing.
    fhaButton.setToggleState (true, juce::dontSendNotification);
}

ValueReadout::Text NewProjectAudioProcessorEditor::describeSlot (const juce::Slider& slider)
{
    const auto* control = panel::controlNamed (slider.getName());

    if (control == nullptr || control->slot == panel::noSlot)
        return {};

    return { control->word, processor->getParameterReading (control->slot) };
}

void NewProjectAudioProcessorEditor::setUpLabels()
{
    // The window's heading TEMPO, printed on the panel, names the value: no caption is drawn
    // beside it.
    tempoValueLabel.setBounds (panel::tempoValueLabel);
    tempoValueLabel.setFont (FontMaking::make (14.0f));
    tempoValueLabel.toFront (false);
    tempoValueLabel.setAlpha (0.7f);
    tempoValueLabel.setAlwaysOnTop (true);

    // A right-click on the value is one on the panel behind it.
    tempoValueLabel.setInterceptsMouseClicks (false, false);
}

void NewProjectAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.addTransform (contentComponent.getTransform());

    // One picture pixel per screen pixel at 100 % and at 200 %.
    const auto picture = panelpictures::background (EchoLookAndFeel::pictureSetFor (g));
    backgroundImage = juce::ImageCache::getFromMemory (picture.data, picture.size);
    g.drawImage (backgroundImage, 0, 0, panel::width, panel::height, 0, 0, backgroundImage.getWidth(),
                 backgroundImage.getHeight());

    g.setColour (juce::Colours::grey);
    g.setFont (11.0f);
    g.drawText (juce::String ("v") + JucePlugin_VersionString, panel::versionText, juce::Justification::centred, true);
}

void NewProjectAudioProcessorEditor::makeResizable()
{
    setResizable (true, true);
    setResizeLimits (windowsize::widthFor (windowsize::smallest), windowsize::heightFor (windowsize::smallest),
                     windowsize::widthFor (windowsize::largest), windowsize::heightFor (windowsize::largest));
    getConstrainer()->setFixedAspectRatio ((double) panel::width / panel::height);
    setSize (windowsize::widthFor (windowSize), windowsize::heightFor (windowSize));
}

void NewProjectAudioProcessorEditor::resized()
{
    // The panel fills the window, its proportions kept, and the window's new size is remembered,
    // whoever changed it: the user at the corner or the host. A window within a few pixels above
    // its remembered size (as hosts' rounding leaves it after some scale changes) keeps the panel
    // at that size, centred to the whole pixel, so that it still shows every picture one to one.
    // A window below the smallest size shrinks the panel to fit without being remembered.
    const auto w = getWidth();
    const auto h = getHeight();
    const int extraWidth = w - windowsize::widthFor (windowSize);
    const int extraHeight = h - windowsize::heightFor (windowSize);
    const bool whole = extraWidth >= 0 && extraHeight >= 0 && extraWidth <= windowsize::roundingSlack &&
                       extraHeight <= windowsize::roundingSlack;
    const double fit = juce::jmin ((double) w / panel::width, (double) h / panel::height);

    if (! whole && fit >= windowsize::smallest)
        rememberWindowSize (juce::jmin (fit, windowsize::largest));

    const float scale = (float) (whole ? windowSize : juce::jmin (fit, windowsize::largest));
    const auto centre = [whole, scale] (int size, int panelSize)
    {
        const float offset = ((float) size - (float) panelSize * scale) / 2.0f;
        return whole ? std::floor (offset) : offset;
    };

    const auto transform =
        juce::AffineTransform::scale (scale).translated (centre (w, panel::width), centre (h, panel::height));

    if (! transform.isSingularity())
    {
        contentComponent.setTransform (transform);
        repaint();
    }
}
