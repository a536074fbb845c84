/*
 * Serves the host's index-based parameter slots from a table of rows: each index's row, when
 * found, points at one of the processor's fields and converts between the host's value and the
 * field's. Writes go through setParameter, which also redesigns the tone shelves, rebuilds the
 * derived stage count and head spacing, and flags the window to refresh. getParameterText states a
 * value in the row's kind of text; getParameterReading rounds the numeric kinds for the window and
 * falls back to that text for the rest.
 */
#include "SlotRows.h"

#include "../model/ValueTexts.h"

int NewProjectAudioProcessor::getNumParameters() { return numParameterSlots; }

float NewProjectAudioProcessor::getParameter (int index)
{
    const auto* row = findSlotRow (index);
    // An index without a row, or a row without a field, reads as 0.
    return row != nullptr && row->field != nullptr ? row->toHost (this->*row->field) : 0.0f;
}

void NewProjectAudioProcessor::setParameter (int index, float value)
{
    if (const auto* row = findSlotRow (index); row != nullptr && row->field != nullptr)
        this->*row->field = row->toField (value);

    // Only the tone slot changes the engine's shelf design, so other writes skip it.
    if (index == Slot::tone)
        designToneShelves();

    // Any slot write may change the tempo source, beat keys, double time or oversampling, so the
    // derived values are rebuilt on every write.
    setDependentParameters();
    slotsChanged.store (true, std::memory_order_release);
}

void NewProjectAudioProcessor::designToneShelves() { engine.designToneShelves(); }

const juce::String NewProjectAudioProcessor::getParameterName (int index)
{
    const auto* row = findSlotRow (index);
    return row != nullptr ? row->name : unnamedSlot;
}

const juce::String NewProjectAudioProcessor::getParameterText (int index)
{
    const auto* row = findSlotRow (index);
    if (row == nullptr || row->field == nullptr)
        return {};

    const float value = this->*row->field;
    const auto onOff = [] (bool on) { return juce::String (on ? "On" : "Off"); };

    switch (row->text)
    {
        case SlotText::percent: return juce::String (value * 100.0f) + " %";
        // The slot's 0 to 1 spans -6 to +6 dB: 0.8 gives 12 × 0.8 − 6 = 3.6 dB.
        case SlotText::decibels: return juce::String (12.0f * value - 6.0f, 2) + " dB";
        case SlotText::repeatMode: return valuetext::repeatMode (value);
        case SlotText::headPosition: return valuetext::heads (value);
        case SlotText::stageCount:
            // The derived factor is stated, so a stored 0.3 (0.3 × 4 + 1 = 2.2) reads as "2
            // stages".
            return juce::String (oversamplingFactor) + (oversamplingFactor == 1 ? " stage" : " stages");
        case SlotText::tempo: return juce::String (TempoSlot::usable (value)) + " BPM";
        case SlotText::onAtOne: return onOff (KeySlot::choiceIsOn (value));
        case SlotText::onUnlessZero: return onOff (KeySlot::switchIsOn (value));
        case SlotText::none: break;
    }

    return {};
}

juce::String NewProjectAudioProcessor::getParameterReading (int index)
{
    const auto* row = findSlotRow (index);
    if (row == nullptr || row->field == nullptr)
        return {};

    const float value = this->*row->field;

    switch (row->text)
    {
        case SlotText::percent: return valuetext::wholePercent (value);
        case SlotText::decibels: return valuetext::tenthsOfDecibel (12.0f * value - 6.0f);
        case SlotText::tempo: return valuetext::wholeBpm (TempoSlot::usable (value));
        case SlotText::repeatMode:
        case SlotText::headPosition:
        case SlotText::stageCount:
        case SlotText::onAtOne:
        case SlotText::onUnlessZero:
        case SlotText::none: break;
    }

    // Words and counts need no rounding.
    return getParameterText (index);
}

float NewProjectAudioProcessor::getParameterDefaultValue (int index)
{
    const auto* row = findSlotRow (index);
    return row != nullptr ? row->hostDefault : 0.0f;
}

bool NewProjectAudioProcessor::isParameterAutomatable (int index) const
{
    const auto* row = findSlotRow (index);
    // An index without a row counts as automatable.
    return row == nullptr || row->automatable;
}

juce::String NewProjectAudioProcessor::getParameterID (int index)
{
    // An LV2 parameter's name in the plug-in's description may not start with a digit.
    return wrapperType == wrapperType_LV2 ? "p" + juce::String (index) : juce::String (index);
}
