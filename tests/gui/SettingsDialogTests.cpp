/*
 * Tests the settings dialog that a click on the editor's logo opens: what it lists and preselects,
 * what confirming writes to the processor, the knobs and the settings file, and that dismissing it
 * changes nothing. The fixture's helpers open the dialog and wait until it is modal, then drive it
 * by key presses or button clicks. After that they wait until nothing is modal and the posted
 * answer has been delivered. Every check of a result therefore comes after awaitAnswer, because
 * the editor only learns the choice from a message posted as the dialog closes.
 */
#include "EditorFixture.h"
#include "editor/WindowSize.h"

#include <functional>

namespace
{
using vimbrel::test::EditorFixture;
using vimbrel::test::runMessageLoopUntil;

class SettingsDialog : public EditorFixture
{
protected:
    // Clicks the logo and gives back the dialog that opens.
    juce::AlertWindow* open()
    {
        // The dialog may only become modal once the message loop has run, so the helper waits up
        // to a second for it rather than looking at once.
        openedEditor->fhaButton.triggerClick();
        EXPECT_TRUE (
            runMessageLoopUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 1000));
        // The cast gives null if nothing opened or the modal component is no AlertWindow, which is
        // why each caller asserts on the result.
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    // Presses a key in the dialog and waits until the editor has taken its answer, which the
    // framework delivers in a message it posts when the dialog closes.
    static void press (juce::AlertWindow& dialog, int key)
    {
        // Calling through the Component base reaches the dialog's own key handling by virtual
        // dispatch.
        static_cast<juce::Component&> (dialog).keyPressed (juce::KeyPress (key));
        awaitAnswer();
    }

    // Two stages are needed: the dialog stops being modal first, and only the delivered message
    // carries the answer; checking in between would still see the old values.
    static void awaitAnswer()
    {
        EXPECT_TRUE (
            runMessageLoopUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 1000));
        EXPECT_TRUE (vimbrel::test::deliverPostedMessages());
    }

    // Return confirms, as the dialog's default button does.
    static void confirm (juce::AlertWindow& dialog) { press (dialog, juce::KeyPress::returnKey); }

    static int selected (juce::AlertWindow& dialog, const char* box)
    {
        return dialog.getComboBoxComponent (box)->getSelectedItemIndex();
    }
};

TEST_F (SettingsDialog, ShowsTheMakerAndTheChoicesPreselected)
{
    openEditor();
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "Fernhollow Audio");
    EXPECT_EQ (dialog->getNumButtons(), 2);

    // The version is the build's, as the panel shows it.
    EXPECT_TRUE (dialog->getDescription().contains ("Vimbrel2 v" VIMBREL_VERSION)) << dialog->getDescription();

    // The order of each list matters: other tests choose by index, e.g. "stijl" index 1,
    // "Horizontal drag", must give RotaryHorizontalDrag knobs.
    const std::pair<const char*, juce::StringArray> boxes[] = {
        { "velsens", { "Not velocity sensitive", "Velocity sensitive" } },
        { "stijl", { "Rotary", "Horizontal drag", "Vertical drag", "Horizontal/Vertical drag" } },
        { "Oversampling", { "1x", "2x", "3x", "4x" } },
    };

    for (const auto& [name, items] : boxes)
    {
        auto* box = dialog->getComboBoxComponent (name);
        ASSERT_NE (box, nullptr) << name;
        ASSERT_EQ (box->getNumItems(), items.size()) << name;
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ (box->getItemText (i), items[i]) << name;
    }

    EXPECT_EQ (selected (*dialog, "velsens"), 0);
    // Index 2, "Vertical drag", is the default style; it matches the RotaryVerticalDrag knobs
    // checked in the cancel test.
    EXPECT_EQ (selected (*dialog, "stijl"), 2);
    EXPECT_EQ (selected (*dialog, "Oversampling"), 0);

    // Its logo hot-spot flips at each click and shows nothing.
    EXPECT_FALSE (openedEditor->fhaButton.getToggleState());
    // Closing the dialog here keeps a modal window from outliving the test.
    confirm (*dialog);
}

TEST_F (SettingsDialog, WritesTheOversamplingChoiceOnConfirm)
{
    struct Case
    {
        float stored;
        int preselected;
        float written;
    };

    // 0.3 lies between choices: it preselects "2x" (index 1) and confirming writes 0.25, so a
    // value is snapped to a choice. Values with no matching choice (1.0, NaN, 1e30) preselect -1
    // and are left untouched.
    const Case cases[] = {
        { 0.5f, 2, 0.5f },
        { 0.3f, 1, 0.25f },
        { 1.0f, -1, 1.0f }, // no choice shown: the host's value stays
        { std::numeric_limits<float>::quiet_NaN(), -1, -1.0f },
        { 1.0e30f, -1, 1.0e30f },
    };

    for (const auto& c : cases)
    {
        processor->setParameter (Slot::oversampling, c.stored);
        openEditor();
        auto* dialog = open();
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (selected (*dialog, "Oversampling"), c.preselected) << c.stored;

        confirm (*dialog);

        // A write shows as any host event on the oversampling slot.
        const bool written =
            std::any_of (host.events.begin(), host.events.end(), [] (auto& e) { return e.slot == Slot::oversampling; });
        EXPECT_EQ (written, c.preselected >= 0) << c.stored;
        // NaN never equals itself, so EXPECT_EQ cannot check it and the written column is not used
        // for that case.
        if (std::isnan (c.stored))
        {
            EXPECT_TRUE (std::isnan (processor->foversampling.load()));
        }
        else
        {
            EXPECT_EQ (processor->foversampling, c.written) << c.stored;
        }
        EXPECT_EQ (openedEditor->oversamplingChoice, c.preselected) << c.stored;
        // A fresh editor per case, so each dialog preselects from the value stored just before it.
        closeEditor();
    }
}

TEST_F (SettingsDialog, AppliesAndStoresTheKnobPreferences)
{
    auto& editor = openEditor();
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);

    // Index 1 in both boxes: horizontal drag and velocity sensitivity.
    dialog->getComboBoxComponent ("stijl")->setSelectedItemIndex (1);
    dialog->getComboBoxComponent ("velsens")->setSelectedItemIndex (1);
    confirm (*dialog);

    EXPECT_EQ (editor.stijl, 1);
    EXPECT_EQ (editor.sens, 1);

    for (auto* knob : { &editor.inputSlider, &editor.lengthSlider, &editor.volumeSlider, &editor.toneSlider,
                        &editor.selectionSlider, &editor.delaySelectionSlider })
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalDrag) << knob->getName();
        EXPECT_TRUE (knob->getVelocityBasedMode()) << knob->getName();
    }

    // Only the six rotary knobs follow the preferences; the tempo fader and the VU slider keep
    // their own style and stay without velocity mode.
    EXPECT_EQ (editor.bpmSlider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_FALSE (editor.bpmSlider.getVelocityBasedMode());
    EXPECT_FALSE (editor.vuSlider.getVelocityBasedMode());

    // Saved three seconds later, or when the window closes first.
    EXPECT_FALSE (home.settingsFile().existsAsFile());
    // The save is due three seconds after the answer; closing the editor first writes the file at
    // once.
    closeEditor();

    const auto xml = juce::parseXML (home.settingsFile());
    ASSERT_NE (xml, nullptr);
    std::map<juce::String, juce::String> values;
    // The file holds one VALUE element per setting, with its name and val attributes.
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        values[value->getStringAttribute ("name")] = value->getStringAttribute ("val");

    EXPECT_EQ (values["stijl"], "1");
    EXPECT_EQ (values["sens"], "1");
}

// Its checks are tied to the clock: the file must be missing just after the answer and there
// within seconds of it.
using SettingsDialogTimed = SettingsDialog;

TEST_F (SettingsDialogTimed, SavesByItselfAfterThreeSeconds)
{
    openEditor();
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    dialog->getComboBoxComponent ("stijl")->setSelectedItemIndex (3);
    confirm (*dialog);

    // Just after the answer the file must not exist yet; the five-second wait leaves room for the
    // three-second delay.
    EXPECT_FALSE (home.settingsFile().existsAsFile());
    EXPECT_TRUE (runMessageLoopUntil ([&] { return home.settingsFile().existsAsFile(); }, 5000));
    EXPECT_TRUE (home.settingsFile().loadFileAsString().contains ("\"stijl\" val=\"3\""));
}

// Cancel and Escape close the dialog as if it had never opened: nothing reaches the host, the
// knobs or the settings file.
TEST_F (SettingsDialog, CancelAndEscapeChangeNothing)
{
    // Each way closes the dialog and then waits for its answer, as confirm does.
    const std::pair<const char*, std::function<void (juce::AlertWindow&)>> ways[] = {
        { "Cancel",
          [] (juce::AlertWindow& dialog)
          {
              dialog.triggerButtonClick ("Cancel");
              awaitAnswer();
          } },
        { "Escape", [] (juce::AlertWindow& dialog) { press (dialog, juce::KeyPress::escapeKey); } },
    };

    for (const auto& [way, dismiss] : ways)
    {
        // 0.5 preselects index 2, so choosing index 3 would write a different value if it reached
        // the processor.
        processor->setParameter (Slot::oversampling, 0.5f);
        auto& editor = openEditor();
        auto* dialog = open();
        ASSERT_NE (dialog, nullptr) << way;

        dialog->getComboBoxComponent ("Oversampling")->setSelectedItemIndex (3);
        dialog->getComboBoxComponent ("stijl")->setSelectedItemIndex (1);
        dialog->getComboBoxComponent ("velsens")->setSelectedItemIndex (1);
        dismiss (*dialog);

        EXPECT_TRUE (host.events.empty()) << way;
        EXPECT_EQ (processor->foversampling, 0.5f) << way;
        // Style 2 and sensitivity 0 are the defaults the editor starts with.
        EXPECT_EQ (editor.stijl, 2) << way;
        EXPECT_EQ (editor.sens, 0) << way;
        EXPECT_EQ (editor.inputSlider.getSliderStyle(), juce::Slider::RotaryVerticalDrag) << way;
        EXPECT_FALSE (editor.inputSlider.getVelocityBasedMode()) << way;

        // The dialog is gone, and the next one opens as usual.
        auto* next = open();
        ASSERT_NE (next, nullptr) << way;
        EXPECT_EQ (selected (*next, "stijl"), 2) << way;
        // This dialog is cancelled too, so nothing is left for the editor to save.
        next->triggerButtonClick ("Cancel");
        awaitAnswer();

        closeEditor();
        // Closing the editor saves pending changes, so a missing file proves none were made.
        EXPECT_FALSE (home.settingsFile().existsAsFile()) << way;
    }
}

// At every size of the window the dialog lies wholly inside it, with a margin, over the panel's
// middle.
TEST_F (SettingsDialog, OpensInsideTheWindowAtEverySize)
{
    // The sizes run from the smallest to the largest scale the window allows.
    for (const double size : { windowsize::smallest, 1.0, 1.25, 1.5, windowsize::largest })
    {
        auto& editor = openEditor();
        editor.setSize (windowsize::widthFor (size), windowsize::heightFor (size));
        auto* dialog = open();
        ASSERT_NE (dialog, nullptr) << size;

        EXPECT_TRUE (editor.isParentOf (dialog)) << size;
        EXPECT_TRUE (dialog->isVisible()) << size;
        const auto area = editor.getLocalArea (dialog, dialog->getLocalBounds().toFloat());
        // The margin grows with the scale: at 1.5 it is 7.5 pixels on every side.
        EXPECT_TRUE (editor.getLocalBounds().toFloat().reduced (5.0f * (float) size).contains (area))
            << size << ": the dialog covers " << area.toString() << " of a window of " << editor.getWidth() << " x "
            << editor.getHeight();
        // The centre may be off by 2 pixels per unit of scale, e.g. 3 pixels at 1.5.
        EXPECT_NEAR (area.getCentreX(), editor.getWidth() / 2.0, 2.0 * size) << size;
        EXPECT_NEAR (area.getCentreY(), editor.getHeight() / 2.0, 2.0 * size) << size;

        // Its controls lie within it, one below the other, the buttons below the boxes.
        int previousBottom = 0;
        // Each box must start below the bottom of the one before it, in this order.
        for (const char* name : { "velsens", "stijl", "Oversampling" })
        {
            const auto box = dialog->getComboBoxComponent (name)->getBoundsInParent();
            EXPECT_TRUE (dialog->getLocalBounds().contains (box)) << size << " " << name;
            EXPECT_GE (box.getY(), previousBottom) << size << " " << name;
            previousBottom = box.getBottom();
        }
        // Buttons are found by type among the dialog's children and must all lie below the last
        // box.
        for (int i = 0; i < dialog->getNumChildComponents(); ++i)
            if (auto* button = dynamic_cast<juce::TextButton*> (dialog->getChildComponent (i)))
            {
                EXPECT_GE (button->getY(), previousBottom) << size << " " << button->getButtonText();
                EXPECT_TRUE (dialog->getLocalBounds().contains (button->getBoundsInParent()))
                    << size << " " << button->getButtonText();
            }

        // Confirmed and closed here, so no dialog or editor carries over to the next size.
        confirm (*dialog);
        closeEditor();
    }
}

TEST_F (SettingsDialog, StillOpenWhenTheWindowClosesHarmsNothing)
{
    openEditor();
    auto* dialog = open();
    ASSERT_NE (dialog, nullptr);
    host.events.clear();

    // The closed dialog's answer, posted as it went, arrives and finds no window.
    closeEditor();
    // Delivering the answer the closed dialog posted must neither crash nor write anything, since
    // its editor is gone.
    EXPECT_TRUE (vimbrel::test::deliverPostedMessages());

    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_TRUE (host.events.empty());
    EXPECT_FALSE (home.settingsFile().existsAsFile());

    // A new window opens its own dialog as usual.
    openEditor();
    auto* second = open();
    ASSERT_NE (second, nullptr);
    confirm (*second);
    // The new editor's confirmation does reach the host, and the oversampling write comes last.
    ASSERT_FALSE (host.events.empty());
    EXPECT_EQ (host.events.back().slot, Slot::oversampling);
}
} // namespace
