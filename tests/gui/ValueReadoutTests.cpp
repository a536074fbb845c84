#include "EditorFixture.h"
#include "MessageLoop.h"
#include "PanelPointer.h"
#include "PictureTesting.h"

#include "editor/WindowSize.h"

#include <cstdlib>

namespace
{
using vimbrel::test::EditorFixture;
using vimbrel::test::looksLikeReference;
using vimbrel::test::PanelPointer;
using vimbrel::test::pictureSetCount;
using vimbrel::test::scaleOf;
using vimbrel::test::snapshot;

// What the panel prints around each control with a readout, read off its picture: the knobs'
// numbers reach 4 pixels above a knob; over the fader its BPM ticks and numbers, and above them
// the MANUAL TEMPO legend, fill the 26 pixels up from its top.
juce::Rectangle<int> scaleAround (const panel::Control& control)
{
    if (control.kind == panel::Kind::fader)
        return control.bounds.withTop (control.bounds.getY() - 26);

    return control.bounds.expanded (4);
}

// The window on the display at a size the user gave it (1 is the panel's own, 2 is 200 %), and
// the mouse driven over it as a user's would be.
class ValueReadoutTest : public EditorFixture, public ::testing::WithParamInterface<double>
{
protected:
    ValueReadoutTest()
    {
        openEditor();
        openedEditor->addToDesktop (0);
        openedEditor->setVisible (true);
        atSize (GetParam());
    }

    ~ValueReadoutTest() override { openedEditor->removeFromDesktop(); }

    NewProjectAudioProcessorEditor& editor() { return *openedEditor; }
    ValueReadout& readout() { return editor().valueReadout; }

    void atSize (double size) { editor().setSize (windowsize::widthFor (size), windowsize::heightFor (size)); }

    PanelPointer pointer() { return PanelPointer (editor().contentComponent); }
    static constexpr juce::Point<int> away { 20, 290 };
};

::testing::AssertionResult shows (const ValueReadout& readout, const panel::Control& control, const juce::String& word,
                                  const juce::String& value)
{
    if (! readout.isVisible() || readout.shownSlider() == nullptr)
        return ::testing::AssertionFailure() << "the readout is hidden";

    if (readout.shownSlider()->getName() != control.name)
        return ::testing::AssertionFailure() << "the readout shows " << readout.shownSlider()->getName();

    const auto& text = readout.shownText();

    if (text.name != word || text.value != value)
        return ::testing::AssertionFailure() << "the readout says \"" << text.name << "\" \"" << text.value
                                             << "\" instead of \"" << word << "\" \"" << value << "\"";

    return ::testing::AssertionSuccess();
}

// The readout laid over the panel's dark lacquer: an opaque picture, which a PNG file keeps exactly
// (a translucent one comes back from the file with its colours rounded).
juce::Image overPanel (const juce::Image& readout)
{
    juce::Image opaque (juce::Image::RGB, readout.getWidth(), readout.getHeight(), false);
    juce::Graphics g (opaque);
    g.fillAll (juce::Colour (0xff2a2c2b));
    g.drawImageAt (readout, 0, 0);
    return opaque;
}

// Hovering each knob and the fader of a new window shows the word printed on the panel for it
// and its value as the scale reads it, above the control and its printed scale, inside the
// panel; leaving it hides the readout. Keys and the level lamp show none.
TEST_P (ValueReadoutTest, HoverShowsThePanelsWordAndValueClearOfTheControlAndItsScale)
{
    const struct
    {
        const panel::Control& control;
        const char *word, *value;
    } cases[] = {
        { panel::inputSlider, "INPUT", "100 %" },        { panel::lengthSlider, "LENGTH", "50 %" },
        { panel::volumeSlider, "VOLUME", "100 %" },      { panel::toneSlider, "TONE", "0.0 dB" },
        { panel::selectionSlider, "MODE", "Echo" },      { panel::delaySelectionSlider, "HEADS", "1" },
        { panel::bpmSlider, "MANUAL TEMPO", "120 BPM" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control.name);
        pointer().at (c.control.bounds.getCentre());
        EXPECT_TRUE (shows (readout(), c.control, c.word, c.value));

        const auto area = readout().getBoundsInParent();
        EXPECT_FALSE (area.intersects (scaleAround (c.control))) << area.toString();
        EXPECT_TRUE (juce::Rectangle<int> (panel::width, panel::height).contains (area)) << area.toString();

        pointer().at (away);
        EXPECT_FALSE (readout().isVisible());
    }

    for (const auto* control : panel::controls)
    {
        if (control->kind == panel::Kind::knob || control->kind == panel::Kind::fader)
            continue;

        pointer().at (control->bounds.getCentre());
        EXPECT_FALSE (readout().isVisible()) << control->name;
    }
}

// MODE reads as its three settings and HEADS as the heads each position plays, whether the
// knob or the host moves them; a value changed under the readout shows at the window's next tick.
// (The tick is called here rather than waited for: the message loop would also take in the mouse
// of other tests that share the display.)
TEST_P (ValueReadoutTest, ModeAndHeadsReadInWords)
{
    const struct
    {
        const panel::Control& control;
        float value;
        const char* reads;
    } cases[] = {
        { panel::selectionSlider, 0.0f, "Echo" },
        { panel::selectionSlider, 0.66f, "Repeat" },
        { panel::selectionSlider, 0.99f, "Swell" },
        { panel::delaySelectionSlider, 0.083f, "1" },
        { panel::delaySelectionSlider, 0.332f, "4" },
        { panel::delaySelectionSlider, 0.415f, "1 + 2" },
        { panel::delaySelectionSlider, 0.664f, "1 + 3" },
        { panel::delaySelectionSlider, 0.83f, "1 + 2 + 3" },
        { panel::delaySelectionSlider, 0.913f, "2 + 3 + 4" },
        { panel::delaySelectionSlider, 0.996f, "1 + 2 + 3 + 4" },
    };

    for (const auto& c : cases)
    {
        pointer().at (c.control.bounds.getCentre());
        processor->setParameter (c.control.slot, c.value);
        refresh();
        EXPECT_TRUE (shows (readout(), c.control, c.control.word, c.reads)) << c.value;
    }

    // The wheel turns the MODE switch from Swell one step back, and the readout says so at once.
    pointer().wheelAt (panel::selectionSlider.bounds.getCentre(), -0.5f);
    EXPECT_TRUE (shows (readout(), panel::selectionSlider, "MODE", "Repeat"));
}

// A drag keeps the readout up, off the knob too, its value in whole per cent following the knob;
// releasing the mouse away from the knob hides it.
TEST_P (ValueReadoutTest, ADragShowsTheValueInWholePerCent)
{
    const auto centre = panel::lengthSlider.bounds.getCentre();
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    pointer().at (centre);
    pointer().at (centre, down);

    for (int step = 1; step <= 5; ++step)
    {
        pointer().at (centre.translated (0, -step * 12), down);
        const auto percent = juce::roundToInt (processor->flenght * 100.0f);
        EXPECT_TRUE (shows (readout(), panel::lengthSlider, "LENGTH", juce::String (percent) + " %")) << step;
    }

    ASSERT_GT (processor->flenght, 0.55f) << "the drag did not move the knob";

    pointer().at (centre.translated (0, -60));
    EXPECT_FALSE (readout().isVisible());
}

// The readout goes when the mouse leaves the window straight from the control, and stays gone
// through the window's next tick.
TEST_P (ValueReadoutTest, GoesWhenTheMouseLeavesTheWindow)
{
    pointer().at (panel::toneSlider.bounds.getCentre());
    ASSERT_TRUE (readout().isVisible());
    pointer().leaveWindow();
    EXPECT_FALSE (readout().isVisible());
    refresh();
    EXPECT_FALSE (readout().isVisible());
}

// A right-click opens the programs menu and takes the readout down at once; choosing a program
// from the menu leaves none behind, and the knob, hovered again, reads the program's value.
TEST_P (ValueReadoutTest, NoReadoutIsLeftAfterAMenuChoice)
{
    auto* modal = juce::ModalComponentManager::getInstance();
    const auto knob = panel::lengthSlider.bounds.getCentre();

    pointer().at (knob);
    ASSERT_TRUE (shows (readout(), panel::lengthSlider, "LENGTH", "50 %"));

    pointer().rightClickAt (knob);
    ASSERT_EQ (1, modal->getNumModalComponents()) << "no menu opened";
    EXPECT_FALSE (readout().isVisible());

    // The mouse goes off the menu, so that only the keys choose.
    pointer().at (away);

    // "Stereo delay", the second program, chosen with the keys as a user may.
    auto* menu = modal->getModalComponent (0);
    for (int i = 0; i < 2; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (vimbrel::test::runMessageLoopUntil (
        [&] { return modal->getNumModalComponents() == 0 && processor->getCurrentProgram() == 1; }, 5000))
        << "the menu did not apply the program";
    refresh();
    EXPECT_FALSE (readout().isVisible());
    EXPECT_NEAR (editor().lengthSlider.getValue(), 0.6, 0.005);

    pointer().at (away);
    pointer().at (knob);
    EXPECT_TRUE (shows (readout(), panel::lengthSlider, "LENGTH", "60 %"));
}

// At 75 % the readout keeps its full size on the screen, so its text stays as large as at 100 %;
// it still stays clear of the control and its scale, inside the panel.
TEST_P (ValueReadoutTest, KeepsItsFullSizeInASmallWindow)
{
    atSize (windowsize::smallest);

    for (const auto* control : { &panel::inputSlider, &panel::delaySelectionSlider, &panel::bpmSlider })
    {
        SCOPED_TRACE (control->name);
        pointer().at (control->bounds.getCentre());
        ASSERT_TRUE (readout().isVisible());

        const auto onScreen = readout().getScreenBounds();
        EXPECT_GE (onScreen.getWidth(), ValueReadout::width - 1);
        EXPECT_GE (onScreen.getHeight(), ValueReadout::height - 1);

        const auto area = readout().getBoundsInParent();
        EXPECT_FALSE (area.intersects (scaleAround (*control))) << area.toString();
        EXPECT_TRUE (juce::Rectangle<int> (panel::width, panel::height).contains (area)) << area.toString();
    }
}

std::string sizeName (const ::testing::TestParamInfo<double>& size)
{
    return "Size" + std::to_string (juce::roundToInt (size.param * 100.0));
}

INSTANTIATE_TEST_SUITE_P (AtOneAndTwoTimes, ValueReadoutTest, ::testing::Values (1.0, 2.0), sizeName);

// The readout over the input knob at 100 % and at 200 %, pixel for pixel against the reference
// pictures in tests/gui/reference (VIMBREL_GOLDEN=1 rewrites them from the readout as it is).
// At 200 % it is drawn anew at twice the size, not enlarged.
using ValueReadoutPicture = ValueReadoutTest;

TEST_P (ValueReadoutPicture, LooksAsTheReferencePictureAtOneAndTwoTimes)
{
    pointer().at (panel::inputSlider.bounds.getCentre());
    ASSERT_TRUE (shows (readout(), panel::inputSlider, "INPUT", "100 %"));
    const bool regenerate = std::getenv ("VIMBREL_GOLDEN") != nullptr;

    for (size_t set = 0; set < pictureSetCount; ++set)
    {
        const int scale = scaleOf (set);
        const auto file =
            juce::File (VIMBREL_GUI_REFERENCE_DIR).getChildFile ("readout-input@" + juce::String (scale) + "x.png");
        const auto drawn = overPanel (snapshot (readout(), scale));

        if (regenerate)
        {
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (drawn, out));
            ADD_FAILURE() << "rewrote " << file.getFullPathName() << "; run again without VIMBREL_GOLDEN to compare";
            continue;
        }

        const auto reference = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (reference.isValid()) << "no reference picture " << file.getFullPathName();
        EXPECT_TRUE (looksLikeReference (drawn, reference.convertedToFormat (juce::Image::RGB))) << scale << "x";
    }
}

INSTANTIATE_TEST_SUITE_P (AtThePanelsSize, ValueReadoutPicture, ::testing::Values (1.0), sizeName);
} // namespace
