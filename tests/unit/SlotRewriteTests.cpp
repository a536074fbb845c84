#include "SlotValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

// A host's audio thread may hand in slot values it took before a program was chosen or a state
// restored on another thread: among them the host's copy of what the plug-in reported for the
// program before. The rewrite stands against them, in the plug-in and in a state saved then, until
// a block that starts after it; writes on the rewriting thread count at once, and the host's
// writes count again from that block on.
namespace
{
// The saved state's text, which a failure shows whole.
juce::String stateOf (NewProjectAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? xml->toString (juce::XmlElement::TextFormat().singleLine()) : juce::String();
}

void restore (NewProjectAudioProcessor& processor, NewProjectAudioProcessor& from)
{
    juce::MemoryBlock block;
    from.getStateInformation (block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

void playBlock (NewProjectAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void onAnotherThread (const std::function<void()>& step) { std::thread (step).join(); }

TEST (SlotRewrites, StandAgainstHostValuesTakenBeforeThem)
{
    // Guitar differs from Doubling, chosen before it, in Selection alone (0.99 against 0.33).
    auto guitar = std::make_unique<NewProjectAudioProcessor>();
    guitar->setCurrentProgram (5);
    const auto guitarState = stateOf (*guitar);

    const std::pair<const char*, std::function<void (NewProjectAudioProcessor&)>> rewrites[] = {
        { "choosing Guitar", [] (NewProjectAudioProcessor& p) { p.setCurrentProgram (5); } },
        { "restoring a state of Guitar", [&] (NewProjectAudioProcessor& p) { restore (p, *guitar); } },
    };

    for (const auto& [what, rewrite] : rewrites)
    {
        auto processor = std::make_unique<NewProjectAudioProcessor>();
        processor->prepareToPlay (48000.0, 64);
        processor->setCurrentProgram (4);
        playBlock (*processor);
        const auto doubling = vimbrel::test::slotValues (*processor);

        rewrite (*processor);

        // What the host took before the rewrite: Doubling's values, as the plug-in reported them.
        onAnotherThread (
            [&]
            {
                for (int slot = 0; slot < Slot::count; ++slot)
                    if (processor->isParameterAutomatable (slot))
                        processor->setParameter (slot, doubling[(size_t) slot]);
            });

        EXPECT_EQ (processor->getParameter (Slot::selection), 0.99f) << what;
        EXPECT_EQ (stateOf (*processor), guitarState) << what << ": the saved state is not Guitar's alone";

        // The window's knob, turned on the rewriting thread, comes after the rewrite.
        processor->setParameter (Slot::volume, 0.5f);
        EXPECT_EQ (processor->getParameter (Slot::volume), 0.5f) << what;

        // The host took the values it hands in after a block that started after the rewrite.
        onAnotherThread (
            [&]
            {
                playBlock (*processor);
                processor->setParameter (Slot::selection, 0.33f);
            });
        EXPECT_EQ (processor->getParameter (Slot::selection), 0.33f) << what;
    }
}
} // namespace
