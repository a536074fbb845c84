/*
 * Checks the processor's indexed parameter slots against the tables in SlotContract.h. The tests
 * cover names, defaults, two kinds of display text, storage, the head spacing recomputed on every
 * write, tone filter redesign and which slots a host may automate. Each test gets a freshly built
 * processor from the fixture, so nothing written in one test reaches another. Several tests also
 * probe indices outside 0 to Slot::count - 1, which must fall back to "No Parameter" for names, 0
 * for defaults and values, and empty text.
 */
#include "SlotContract.h"
#include "processor/EchoPluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Ties both expectation tables to exactly one entry per slot, so adding a slot without extending
// them fails at compile time instead of indexing past an array.
static_assert (std::size (vimbrel::test::slotNames) == Slot::count);
static_assert (std::size (vimbrel::test::slotDefaults) == Slot::count);

// A new processor per test keeps tempo, tone and changed-flags written by one test from leaking
// into the next.
class ParameterSlots : public ::testing::Test
{
protected:
    std::unique_ptr<NewProjectAudioProcessor> processor = std::make_unique<NewProjectAudioProcessor>();
};

TEST_F (ParameterSlots, HaveTheirNames)
{
    for (int slot = 0; slot < Slot::count; ++slot)
        EXPECT_EQ (processor->getParameterName (slot), vimbrel::test::slotNames[slot]) << "slot " << slot;

    // Covers indices just below and just above the valid range as well as far outside it, down to
    // the smallest int.
    for (int outside : { -1, int (Slot::count), 1000, std::numeric_limits<int>::min() })
        EXPECT_EQ (processor->getParameterName (outside), "No Parameter") << "index " << outside;
}

TEST_F (ParameterSlots, ReportTheirDefaultsNotTheirStartingValues)
{
    for (int slot = 0; slot < Slot::count; ++slot)
        EXPECT_EQ (processor->getParameterDefaultValue (slot), vimbrel::test::slotDefaults[slot]) << "slot " << slot;

    for (int outside : { -1, int (Slot::count), std::numeric_limits<int>::max() })
        EXPECT_EQ (processor->getParameterDefaultValue (outside), 0.0f) << "index " << outside;

    // These starting values differ from what the defaults table is checked against above, so
    // getParameterDefaultValue must come from the contract rather than the live slot; at the
    // 200-times scale tested below, 0.0025 is a spare tempo of 0.5 BPM.
    EXPECT_EQ (processor->getParameter (Slot::spareTempo), 0.0025f);
    EXPECT_EQ (processor->getParameter (Slot::manualBpm), 0.0f);
}

TEST_F (ParameterSlots, DescribeTheirCurrentValue)
{
    // One value written with setParameter and the exact text getParameterText must give back for
    // it.
    struct Case
    {
        int slot;
        float value;
        const char* text;
    };

    // Traced through the expected text: percent slots print value times 100 with trailing zeros
    // dropped (0.123456 gives "12.3456 %"); tone maps 0 to 1 onto -6 to +6 dB with two decimals,
    // so 0.8 gives (0.8 - 0.5) * 12 = 3.60; selection turns from Echo to Repeat between 0.34 and
    // 0.35 and to Swell above 0.67, with 7.0 still Swell; oversampling gains one stage per 0.25;
    // manual BPM is value times 200, so 0.537 gives 107.4.
    const Case cases[] = {
        { Slot::input, 0.5f, "50 %" },
        { Slot::input, 1.0f, "100 %" },
        { Slot::length, 0.17f, "17 %" },
        { Slot::length, 0.0f, "0 %" },
        { Slot::volume, 0.8f, "80 %" },
        { Slot::volume, 0.123456f, "12.3456 %" },
        { Slot::tone, 0.5f, "0.00 dB" },
        { Slot::tone, 0.0f, "-6.00 dB" },
        { Slot::tone, 1.0f, "6.00 dB" },
        { Slot::tone, 0.8f, "3.60 dB" },
        // The repeat mode's setting by its word on the panel, each up to its limit.
        { Slot::selection, 0.0f, "Echo" },
        { Slot::selection, 0.33f, "Echo" },
        { Slot::selection, 0.34f, "Echo" },
        { Slot::selection, 0.35f, "Repeat" },
        { Slot::selection, 0.66f, "Repeat" },
        { Slot::selection, 0.67f, "Repeat" },
        { Slot::selection, 0.99f, "Swell" },
        { Slot::selection, 7.0f, "Swell" },
        // The heads the selector's position plays, one twelfth of the travel each.
        { Slot::delaySelection, 0.0f, "1" },
        { Slot::delaySelection, 1.0f / 12.0f, "1" },
        { Slot::delaySelection, 0.083f * 2.0f, "2" },
        { Slot::delaySelection, 0.25f, "3" },
        { Slot::delaySelection, 0.332f, "4" },
        { Slot::delaySelection, 0.34f, "4" },
        { Slot::delaySelection, 0.415f, "1 + 2" },
        { Slot::delaySelection, 0.5f, "2 + 3" },
        { Slot::delaySelection, 7.0f / 12.0f, "3 + 4" },
        { Slot::delaySelection, 0.664f, "1 + 3" },
        { Slot::delaySelection, 0.75f, "2 + 4" },
        { Slot::delaySelection, 0.83f, "1 + 2 + 3" },
        { Slot::delaySelection, 0.9f, "2 + 3 + 4" },
        { Slot::delaySelection, 0.996f, "1 + 2 + 3 + 4" },
        // Beyond the last position the knob stays at the last.
        { Slot::delaySelection, 1.5f, "1 + 2 + 3 + 4" },
        // Stages, one more for each quarter.
        { Slot::oversampling, 0.0f, "1 stage" },
        { Slot::oversampling, 0.25f, "2 stages" },
        { Slot::oversampling, 0.5f, "3 stages" },
        { Slot::oversampling, 0.75f, "4 stages" },
        { Slot::manualBpm, 0.6f, "120 BPM" },
        { Slot::manualBpm, 0.2f, "40 BPM" },
        { Slot::manualBpm, 0.537f, "107.4 BPM" },
        // A tempo the drum cannot run from reads as the 120 BPM it plays.
        { Slot::manualBpm, 0.0f, "120 BPM" },
        { Slot::manualBpm, -0.3f, "120 BPM" },
        { Slot::manualBpm, std::numeric_limits<float>::quiet_NaN(), "120 BPM" },
        // A tempo source or beat key is on only at exactly 1, a character key at anything but 0.
        { Slot::manualSource, 0.5f, "Off" },
        { Slot::manualSource, 1.0f, "On" },
        { Slot::hostSource, 0.999f, "Off" },
        { Slot::classicSource, 1.0f, "On" },
        { Slot::beat58, 1.0f, "On" },
        { Slot::beat68, 0.0f, "Off" },
        { Slot::beat78, 0.5f, "Off" },
        { Slot::beat88, 1.0f, "On" },
        { Slot::stereoFeedback1, 1.0f, "On" },
        { Slot::stereoFeedback1, 0.0f, "Off" },
        { Slot::doubleTime, 0.5f, "On" },
        { Slot::stereoFeedback2, -0.25f, "On" },
    };

    // Cases run in order on one processor, so each reads its own slot after earlier cases have
    // written other slots.
    for (const auto& c : cases)
    {
        processor->setParameter (c.slot, c.value);
        EXPECT_EQ (processor->getParameterText (c.slot), c.text) << "slot " << c.slot << " at " << c.value;
    }

    // Slots that carry nothing a user reads, and both out-of-range ends, describe themselves with
    // empty text.
    for (int slot : { -1, int (Slot::levelStep), int (Slot::unused7), int (Slot::unused8), int (Slot::spareTempo),
                      int (Slot::count) })
        EXPECT_EQ (processor->getParameterText (slot), "") << "slot " << slot;
}

// The window's readout rounds the host's numbers as the panel's scales read; words and counts
// it takes from the host's text unchanged.
TEST_F (ParameterSlots, ReadAsAMusicianReadsThem)
{
    // One written value and the rounded reading getParameterReading must then give.
    struct Case
    {
        int slot;
        float value;
        const char* reading;
    };

    // The reading rounds more coarsely than the host text: whole percent (0.798161 gives 80 %,
    // 0.994 gives 99 %), one decimal of dB with an explicit plus sign (0.8 gives +3.6), whole BPM
    // (0.537 gives 107, not 107.4), and values just below zero or just below flat read as 0 rather
    // than a signed zero.
    const Case cases[] = {
        { Slot::input, 0.5f, "50 %" },
        { Slot::input, 1.0f, "100 %" },
        { Slot::length, 0.798161f, "80 %" },
        { Slot::length, 0.994f, "99 %" },
        { Slot::length, 0.999894f, "100 %" }, // the knob's last position
        { Slot::volume, 0.004f, "0 %" },
        { Slot::volume, -0.004f, "0 %" },
        { Slot::tone, 0.5f, "0.0 dB" },
        { Slot::tone, 0.499947f, "0.0 dB" }, // the knob's middle position, a hair below flat
        { Slot::tone, 0.8f, "+3.6 dB" },
        { Slot::tone, 0.2f, "-3.6 dB" },
        { Slot::tone, 0.0f, "-6.0 dB" },
        { Slot::tone, 1.0f, "+6.0 dB" },
        { Slot::selection, 0.66f, "Repeat" },
        { Slot::delaySelection, 0.996f, "1 + 2 + 3 + 4" },
        { Slot::oversampling, 0.5f, "3 stages" },
        { Slot::manualBpm, 0.537f, "107 BPM" },
        { Slot::manualBpm, 0.6f, "120 BPM" },
        { Slot::manualBpm, 0.0f, "120 BPM" },
        { Slot::doubleTime, 1.0f, "On" },
        // A value that is not a finite number is shown as it is, never as a made-up one.
        { Slot::volume, std::numeric_limits<float>::infinity(), "inf %" },
    };

    for (const auto& c : cases)
    {
        processor->setParameter (c.slot, c.value);
        EXPECT_EQ (processor->getParameterReading (c.slot), c.reading) << "slot " << c.slot << " at " << c.value;
    }

    // The same slots that have no host text also have no reading.
    for (int slot : { -1, int (Slot::levelStep), int (Slot::unused7), int (Slot::count) })
        EXPECT_EQ (processor->getParameterReading (slot), "") << "slot " << slot;
}

TEST_F (ParameterSlots, StoreWhatIsWrittenAndReadItBack)
{
    // 0.625 is exactly five eighths, so it survives any float round trip and the readback must
    // match bit for bit.
    for (Slot::Index slot :
         { Slot::input, Slot::length, Slot::tone, Slot::volume, Slot::selection, Slot::delaySelection, Slot::levelStep,
           Slot::oversampling, Slot::manualSource, Slot::hostSource, Slot::classicSource, Slot::stereoFeedback1,
           Slot::doubleTime, Slot::stereoFeedback2, Slot::beat58, Slot::beat68, Slot::beat78, Slot::beat88 })
    {
        processor->setParameter (slot, 0.625f);
        EXPECT_EQ (processor->getParameter (slot), 0.625f) << "slot " << slot;
    }

    // The manual tempo and the spare tempo are kept as BPM, 200 times the slot value.
    processor->setParameter (Slot::manualBpm, 0.6f);
    // The stored tempo must equal the double product 0.6f * 200.0 narrowed to float, and lie
    // within 1e-5 of 120.
    EXPECT_EQ (processor->fbpm, (float) (0.6f * 200.0));
    EXPECT_NEAR (processor->fbpm, 120.0f, 1.0e-5f);
    // The slot itself still reports the value written, not the BPM kept behind it.
    EXPECT_EQ (processor->getParameter (Slot::manualBpm), 0.6f);

    processor->setParameter (Slot::spareTempo, 0.3f);
    EXPECT_EQ (processor->spareTempo, (float) (0.3f * 200.0));
    EXPECT_EQ (processor->getParameter (Slot::spareTempo), 0.3f);

    // The two unused slots keep nothing.
    processor->setParameter (Slot::unused7, 0.9f);
    processor->setParameter (Slot::unused8, 0.9f);
    // Reads of slots that store nothing, and of indices outside the range, return 0.
    EXPECT_EQ (processor->getParameter (Slot::unused7), 0.0f);
    EXPECT_EQ (processor->getParameter (Slot::unused8), 0.0f);
    EXPECT_EQ (processor->getParameter (-1), 0.0f);
    EXPECT_EQ (processor->getParameter (Slot::count), 0.0f);
}

// Values outside 0 to 1, huge ones and both infinities must come back unchanged, so no slot in
// this list clamps on write.
TEST_F (ParameterSlots, StoreHostValuesUnclamped)
{
    const float values[] = { -3.0f, 7.5f, 1.0e30f, -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity() };

    for (float value : values)
        for (Slot::Index slot : { Slot::input, Slot::length, Slot::volume, Slot::selection, Slot::delaySelection,
                                  Slot::oversampling, Slot::doubleTime })
        {
            processor->setParameter (slot, value);
            EXPECT_EQ (processor->getParameter (slot), value) << "slot " << slot;
        }

    processor->setParameter (Slot::length, std::numeric_limits<float>::quiet_NaN());
    // NaN never compares equal to itself, so its arrival in flenght is checked with isnan rather
    // than EXPECT_EQ.
    EXPECT_TRUE (std::isnan (processor->flenght.load()));
}

TEST_F (ParameterSlots, EveryWriteRecomputesTheSpacingAndMarksTheSlotsChanged)
{
    // A write to any slot builds the spacing afresh from the host tempo it finds.
    processor->hostBpm = 100.0f;
    // Setting hostBpm alone does not touch headSpacing, which keeps its starting 0.5 until the
    // next write.
    EXPECT_EQ (processor->headSpacing, 0.5f);

    for (int index : { int (Slot::unused7), int (Slot::unused8), int (Slot::count), -5 })
    {
        // Both are cleared before each write, so the check proves this write changed them; the
        // indices include slots that store nothing and indices outside the range.
        processor->headSpacing = 0.0f;
        processor->slotsChanged = false;
        processor->setParameter (index, 0.9f);
        // At a host tempo of 100 the rebuilt spacing is 0.6, which equals 60 / 100.
        EXPECT_FLOAT_EQ (processor->headSpacing, 0.6f) << "index " << index;
        EXPECT_TRUE (processor->slotsChanged) << "index " << index;
    }
}

TEST_F (ParameterSlots, ToneWritesRedesignBothShelvesAtTheCurrentRate)
{
    auto expectShelves = [this] (double rate, float tone)
    {
        // makeToneShelf gives the design expected at this rate and tone; the running filters are
        // compared with it coefficient by coefficient.
        const auto expected = makeToneShelf (rate, tone);

        // The audio thread's next sample takes up the design.
        processor->engine.followToneControl();
        // Every channel's shelf must carry the same five coefficients.
        for (auto& channel : processor->engine.filters)
        {
            const auto& shelf = channel.toneShelf;
            const std::array<float, 5> running { shelf.c0, shelf.c1, shelf.c2, shelf.c3, shelf.c4 };
            for (size_t i = 0; i < 5; ++i)
                EXPECT_EQ (running[i], expected.coefficients[i])
                    << "rate " << rate << ", tone " << tone << ", coefficient " << i;
        }
    };

    // Before the first preparation the shelves are designed at the placeholder rate.
    processor->setParameter (Slot::tone, 0.25f);
    // Before prepareToPlay, a tone write designs the shelves at 444100 Hz.
    expectShelves (444100.0, 0.25f);

    processor->prepareToPlay (48000.0, 256);
    // Only a write after prepareToPlay picks up the prepared rate of 48000 Hz.
    processor->setParameter (Slot::tone, 1.0f);
    expectShelves (48000.0, 1.0f);

    // Gain factor 1.6 at 1200 Hz: the same design as a direct high shelf.
    const auto direct = juce::IIRCoefficients::makeHighShelf (48000.0, 1200.0, 1.0, 1.6f);
    // Comparing coefficient 0 of channel 1 ties the full-tone design to a plain JUCE high shelf
    // with Q 1.
    EXPECT_EQ (processor->engine.filters[1].toneShelf.c0, direct.coefficients[0]);
}

TEST_F (ParameterSlots, OnlyUserSettingsAreAutomatable)
{
    for (int slot = 0; slot < Slot::count; ++slot)
    {
        // These four slots are the ones whose text and reading are empty or whose writes store
        // nothing.
        const bool carriesNothingAUserSets =
            slot == Slot::levelStep || slot == Slot::unused7 || slot == Slot::unused8 || slot == Slot::spareTempo;
        EXPECT_EQ (processor->isParameterAutomatable (slot), ! carriesNothingAUserSets) << "slot " << slot;
    }
}
} // namespace
