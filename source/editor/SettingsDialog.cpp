#include "EchoPluginEditor.h"

#include <cmath>

namespace
{
// The panel's pixels left free round the settings dialog.
constexpr int settingsDialogMargin = 10;

// The box index a value preselects: its integer part, or no selection for a value that has
// none (a host may have stored anything in the oversampling slot).
int preselectionOf (float value)
{
    if (! std::isfinite (value) || value <= -1.0f || value >= 1000.0f)
        return -1;

    return (int) value;
}
} // namespace

void NewProjectAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &fhaButton)
    {
        showSettingsDialog();
        return;
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    if (const auto* control = panel::controlNamed (button->getName());
        control != nullptr && control->slot != panel::noSlot)
        processor->setParameterNotifyingHost (control->slot, button->getToggleState() ? 1.0f : 0.0f);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void NewProjectAudioProcessorEditor::showSettingsDialog()
{
    // A second click while the dialog is open brings it back to the front.
    if (settingsDialog != nullptr)
    {
        settingsDialog->toFront (true);
        return;
    }

    settingsDialog = std::make_unique<juce::AlertWindow> (
        "Fernhollow Audio", juce::String ("Vimbrel2 v") + JucePlugin_VersionString, juce::MessageBoxIconType::NoIcon);
    auto& dialog = *settingsDialog;

    // It keeps the framework's own look: the panel's look draws only the panel's controls.
    dialog.setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());

    dialog.addComboBox ("velsens", { "Not velocity sensitive", "Velocity sensitive" }, "Knob behaviour");
    dialog.addComboBox ("stijl", { "Rotary", "Horizontal drag", "Vertical drag", "Horizontal/Vertical drag" },
                        "Rotary options");
    dialog.addComboBox ("Oversampling", { "1x", "2x", "3x", "4x" }, "Oversampling choices");
    dialog.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    dialog.getComboBoxComponent ("velsens")->setSelectedItemIndex (sens, juce::dontSendNotification);
    dialog.getComboBoxComponent ("stijl")->setSelectedItemIndex (stijl, juce::dontSendNotification);
    dialog.getComboBoxComponent ("Oversampling")
        ->setSelectedItemIndex (preselectionOf (oversamplingIndex), juce::dontSendNotification);

    // The dialog then lies on the middle of the panel rather than in a window of its own: so it
    // opens inside the window at every size, scaled with the panel, above every control (the
    // tempo value too), and a host cannot hide it behind its own windows. It is laid out before,
    // as a window on the screen: laid out inside the panel, the framework would leave it too
    // little height for its boxes and buttons. Its height depends on the fonts, so it is made
    // smaller where it would not leave a margin of the panel round it.
    dialog.setAlwaysOnTop (true);
    contentComponent.addChildComponent (dialog);

    const auto centre = contentComponent.getLocalBounds().getCentre();
    const auto room = contentComponent.getLocalBounds().reduced (settingsDialogMargin);
    const float shrink = juce::jmin (1.0f, (float) room.getWidth() / (float) dialog.getWidth(),
                                     (float) room.getHeight() / (float) dialog.getHeight());
    dialog.setCentrePosition (centre);
    dialog.setTransform (juce::AffineTransform::scale (shrink, shrink, (float) centre.x, (float) centre.y));

    // The dialog runs modally without blocking the host: its answer arrives in the callback,
    // 1 from OK or Return, 0 from Cancel or Escape, which leave everything as it was.
    // If the host closes the window first, the dialog goes with the editor and the callback,
    // arriving later, finds neither.
    dialog.enterModalState (true,
                            juce::ModalCallbackFunction::create (
                                [editor = juce::Component::SafePointer<NewProjectAudioProcessorEditor> (this),
                                 shown = juce::Component::SafePointer<juce::AlertWindow> (&dialog)] (int answer)
                                {
                                    if (editor == nullptr || shown == nullptr)
                                        return;

                                    if (answer == 1)
                                        editor->applySettingsDialog (*shown);

                                    editor->settingsDialog.reset();
                                }),
                            false);
}

void NewProjectAudioProcessorEditor::applySettingsDialog (juce::AlertWindow& dialog)
{
    oversamplingChoice = dialog.getComboBoxComponent ("Oversampling")->getSelectedItemIndex();

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    if (oversamplingChoice >= 0 && oversamplingChoice < 4)
        processor->setParameterNotifyingHost (Slot::oversampling, OversamplingSlot::valueOf (oversamplingChoice));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    stijl = dialog.getComboBoxComponent ("stijl")->getSelectedItemIndex();
    sens = dialog.getComboBoxComponent ("velsens")->getSelectedItemIndex();
    setSensAndStijl();

    if (auto* settings = appProperties.getUserSettings())
    {
        settings->setValue ("stijl", stijl);
        settings->setValue ("sens", sens);
    }
}
