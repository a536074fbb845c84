#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A small readout of a knob's or the fader's slot: the control's word on the panel above its
// value. It shows while the mouse is over one of the sliders it follows or drags it, and when
// the wheel turns one; it sits above that slider's printed scale (below the slider where the
// panel's edge is too near) and takes no mouse input itself. Its parent is the component the
// sliders sit in, so it scales with them, but never below the panel's full size: shrunk with a
// small window its text would be too small to read.
// It holds the text it shows and is told when the slot may have changed (refresh), so that what
// it says is never older than the last refresh; it goes as soon as its slider is neither under
// the mouse nor dragged, and when a menu opens.
class ValueReadout : public juce::Component
{
public:
    // The word and the value text of the slot a slider writes.
    struct Text
    {
        juce::String name, value;
    };
    using Describe = std::function<Text (const juce::Slider&)>;

    static constexpr int width = 120;
    static constexpr int height = 36;

    // The space kept clear above a slider for what the panel prints there: the knobs' numbers
    // reach 4 pixels above a knob, the fader's BPM scale and its legend 26 pixels above it.
    static constexpr int clearanceAboveKnob = 8;
    static constexpr int clearanceAboveFader = 30;

    explicit ValueReadout (Describe);
    ~ValueReadout() override;

    // Shows the readout for this slider from now on.
    void follow (juce::Slider&);

    // Shows the readout for this slider now, as when the mouse comes over it.
    void show (juce::Slider&);

    // Hides the readout, as when a menu opens.
    void hide();

    // Reads the shown slider's slot again after the slot may have changed (a drag, the host, a
    // program); hides the readout instead if its slider is no longer under the mouse or dragged.
    void refresh();

    // The slider the readout shows, or nullptr while it is hidden.
    const juce::Slider* shownSlider() const { return shown; }
    // What it shows.
    const Text& shownText() const { return text; }

    void paint (juce::Graphics&) override;

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    juce::Slider* followedSlider (const juce::MouseEvent&) const;
    void placeOver (const juce::Slider&);

    Describe describe;
    std::vector<juce::Slider*> followed;
    juce::Slider* shown = nullptr;
    Text text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueReadout)
};
