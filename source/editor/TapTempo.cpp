#include "TapTempo.h"

#include "../processor/SlotRows.h"
#include "EchoPluginEditor.h"

#include <algorithm>

std::optional<double> TapTempo::tap()
{
    const double now = clock();

    if (count > 0 && ! (now - times[(size_t) count - 1] <= longestPauseMilliseconds))
        count = 0;

    if (count == mostTaps)
    {
        std::rotate (times.begin(), times.begin() + 1, times.end());
        --count;
    }

    times[(size_t) count++] = now;

    const double interval = count > 1 ? (now - times[0]) / (count - 1) : 0.0;
    if (! (interval > 0.0))
        return std::nullopt;

    return 60000.0 / interval;
}

// A click on the TEMPO window is a tap. Once the taps make a tempo it becomes the manual tempo,
// within the fader's range, and the manual source is chosen: each slot that changes is one edit
// to the host, framed by a change gesture as a drag on a control is, so that the host can undo it
// and record it as automation.
void NewProjectAudioProcessorEditor::tapTheTempo()
{
    const auto bpm = tapTempo.tap();
    if (! bpm.has_value())
        return;

    const auto& range = panel::bpmSlider.range;
    const float tempo = juce::jlimit ((float) range.minimum, (float) range.maximum,
                                      findSlotRow (Slot::manualBpm)->toHost ((float) *bpm));

    const std::pair<int, float> edits[] = { { Slot::manualBpm, tempo },
                                            { Slot::manualSource, 1.0f },
                                            { Slot::hostSource, 0.0f },
                                            { Slot::classicSource, 0.0f } };

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (const auto& [slot, value] : edits)
    {
        if (processor->getParameter (slot) == value)
            continue;
        processor->beginParameterChangeGesture (slot);
        processor->setParameterNotifyingHost (slot, value);
        processor->endParameterChangeGesture (slot);
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
