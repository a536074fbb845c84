/*
 * Fills a menu with the processor's programs and maps a chosen item's result back to a program
 * change; item results sit one above their program's index, so 0 can mean nothing chosen.
 */
#include "ProgramMenu.h"

namespace programmenu
{
void addPrograms (juce::PopupMenu& menu, NewProjectAudioProcessor& processor)
{
    const auto current = processor.getCurrentProgram();
    // The current program is ticked only while the processor still holds its values.
    const bool unchanged = processor.holdsProgram (current);

    for (int program = 0; program < processor.getNumPrograms(); ++program)
        menu.addItem (itemFor (program), processor.getProgramName (program), true, unchanged && program == current);
}

bool apply (juce::AudioProcessor& processor, int result)
{
    // Undoes itemFor: a result of 3 names program 2, and a result of 0 gives -1, which the check
    // below rejects.
    const auto program = result - 1;

    if (program < 0 || program >= processor.getNumPrograms())
        return false;

    processor.setCurrentProgram (program);

    // The window, not the host, chose it: the host's program list follows.
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
    return true;
}
} // namespace programmenu
