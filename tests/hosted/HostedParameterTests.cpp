/*
 * Loads the built plug-in the way a host does and checks, through the host's parameter interface
 * only, each slot's name, default, automatability and value text, plus the program list and
 * program selection. Each test loads its own instance. Writes are made with setValueNotifyingHost
 * or setCurrentProgram. The result is read back either by pumping the message loop until the text
 * matches, or from a fresh copy rebuilt with reloadedCopyOf from the saved state, so the saved
 * state itself is tested.
 */
#include "HostedPlugin.h"

#include "MessageLoop.h"
#include "SlotContract.h"

namespace
{
using vimbrel::test::loadBuiltPlugin;
using vimbrel::test::parameterNamed;

using vimbrel::test::slotDefaults;
using vimbrel::test::slotNames;

TEST (HostedParameters, TheHostSeesTheSlotsThenBypassAndProgram)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), 24);

    for (int slot = 0; slot < Slot::count; ++slot)
    {
        auto* parameter = parameters[slot];
        EXPECT_EQ (parameter->getName (100), slotNames[slot]) << "slot " << slot;
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), slotDefaults[slot]) << "slot " << slot;

        // These four are the only slots expected to be hidden from automation; every other slot
        // must report itself automatable.
        const bool automatable =
            slot != Slot::levelStep && slot != Slot::unused7 && slot != Slot::unused8 && slot != Slot::spareTempo;
        EXPECT_EQ (parameter->isAutomatable(), automatable) << "slot " << slot;

        // A host lists every automatable slot by a name of its own, with its value in words.
        if (automatable)
        {
            EXPECT_NE (parameter->getName (100), "No Parameter") << "slot " << slot;
            EXPECT_NE (parameter->getCurrentValueAsText(), "") << "slot " << slot;
            // Each pair is compared once, against earlier slots only, and those include
            // non-automatable ones, so an automatable slot may not repeat the name of any slot
            // before it.
            for (int other = 0; other < slot; ++other)
                EXPECT_NE (parameters[other]->getName (100), parameter->getName (100))
                    << "slots " << other << ", " << slot;
        }
    }

    EXPECT_NE (parameterNamed (*plugin, "Bypass"), nullptr);
    EXPECT_NE (parameterNamed (*plugin, "Program"), nullptr);
}

TEST (HostedParameters, TextsAndValuesFollowHostWrites)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();

    struct Case
    {
        Slot::Index slot;
        float value;
        const char* text;
    };

    // Cases for the same slot run in order, each write replacing the last: tone at 1.0 reads "6.00
    // dB", then at 0.0 reads "-6.00 dB".
    const Case cases[] = {
        { Slot::input, 0.5f, "50 %" },
        { Slot::tone, 1.0f, "6.00 dB" },
        { Slot::tone, 0.0f, "-6.00 dB" },
        { Slot::selection, 0.66f, "Repeat" },
        { Slot::selection, 0.99f, "Swell" },
        { Slot::delaySelection, 0.25f, "3" },
        { Slot::delaySelection, 0.9f, "2 + 3 + 4" },
        { Slot::volume, 0.8f, "80 %" },
        { Slot::oversampling, 0.5f, "3 stages" },
        { Slot::manualBpm, 0.6f, "120 BPM" },
        { Slot::classicSource, 1.0f, "On" },
        { Slot::beat78, 0.5f, "Off" },
        { Slot::doubleTime, 1.0f, "On" },
    };

    for (const auto& c : cases)
    {
        parameters[c.slot]->setValueNotifyingHost (c.value);
        // The text may update only after the message loop runs, so the loop is pumped until it
        // matches or the 1000 limit passes; a timeout fails but the checks below still run.
        EXPECT_TRUE (vimbrel::test::runMessageLoopUntil (
            [&] { return parameters[c.slot]->getCurrentValueAsText() == c.text; }, 1000))
            << "slot " << c.slot << " at " << c.value;
        // Even for stepped slots such as selection at 0.66, the normalized value must stay as
        // written; only its text is quantized.
        EXPECT_FLOAT_EQ (parameters[c.slot]->getValue(), c.value) << "slot " << c.slot;
        EXPECT_EQ (parameters[c.slot]->getCurrentValueAsText(), c.text) << "slot " << c.slot << " at " << c.value;
    }
}

TEST (HostedPrograms, AreListedAndSelectedThroughTheHost)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    ASSERT_EQ (plugin->getNumPrograms(), 6);
    const char* names[] = { "Standard", "Stereo delay", "Mono Swell", "Stereo Swell", "Doubling", "Guitar" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (plugin->getProgramName (i), names[i]);

    EXPECT_EQ (plugin->getCurrentProgram(), 0);

    // Selecting "Stereo delay" through the host rewrites the slots and leaves the others alone.
    plugin->getParameters()[Slot::oversampling]->setValueNotifyingHost (0.5f);
    plugin->setCurrentProgram (1);
    EXPECT_EQ (plugin->getCurrentProgram(), 1);

    // Checks are made on the restored copy, so the program, and the slot values it wrote, must
    // survive a save and a reload.
    auto held = vimbrel::test::reloadedCopyOf (*plugin);
    ASSERT_NE (held, nullptr);
    const auto& slots = held->getParameters();
    EXPECT_EQ (held->getCurrentProgram(), 1);
    // Compared with exact float equality, so the program must store exactly these values.
    EXPECT_EQ (slots[Slot::length]->getValue(), 0.6f);
    EXPECT_EQ (slots[Slot::input]->getValue(), 0.4f);
    EXPECT_EQ (slots[Slot::stereoFeedback1]->getValue(), 1.0f);
    EXPECT_EQ (slots[Slot::oversampling]->getValue(), 0.5f);
    EXPECT_EQ (slots[Slot::length]->getCurrentValueAsText(), "60 %");
}
} // namespace

// After a program the host chose, the host's own view of every slot, which its automation lanes
// start from, comes to equal what the plug-in holds while blocks play.
TEST (HostedPrograms, TheHostsViewFollowsAProgramItChose)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);

    for (const int program : { 3, 1, 0 })
    {
        plugin->setCurrentProgram (program);

        std::unique_ptr<juce::AudioPluginInstance> held;
        juce::StringArray differing;
        // Each attempt first plays one block, so the plug-in can apply the program while
        // processing, then compares every automatable slot except Program between the reloaded
        // copy and the live instance, keeping differing names for the failure message.
        const auto viewEqualsThePlugin = [&]
        {
            vimbrel::test::processOneBlock (*plugin);
            held = vimbrel::test::reloadedCopyOf (*plugin);
            differing.clear();
            for (auto* slot : held->getParameters())
                if (slot->isAutomatable() && slot->getName (100) != "Program" &&
                    plugin->getParameters()[slot->getParameterIndex()]->getValue() != slot->getValue())
                    differing.add (slot->getName (100));
            return differing.isEmpty();
        };

        EXPECT_TRUE (vimbrel::test::runMessageLoopUntil (viewEqualsThePlugin, 2000))
            << "program " << program << ": the host's view differs in " << differing.joinIntoString (", ");
        EXPECT_EQ (held->getCurrentProgram(), program);
    }
}
