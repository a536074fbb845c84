#include "EditorFixture.h"

namespace
{
using vimbrel::test::EditorFixture;
using Event = vimbrel::test::HostRecorder::Event;

// The window with a clock of the test's own: a tap happens at the time the test sets.
class TapTempoWindow : public EditorFixture
{
protected:
    TapTempoWindow()
    {
        auto& editor = openEditor();
        editor.tapTempo.clock = [this] { return now; };
    }

    // A left click at the middle of the TEMPO window, as the panel receives it, at time ms.
    void tapAt (double ms, juce::Point<int> where = panel::tempoTapArea().getCentre())
    {
        now = ms;
        auto& editor = *openedEditor;
        const auto position = where.toFloat();
        const auto time = juce::Time::getCurrentTime();
        const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), position,
                                      juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, &editor.contentComponent, &editor.contentComponent, time, position,
                                      time, 1, false);
        editor.mouseDown (click);
    }

    double now = 0.0;
};

// Each case starts from the standard settings: the host tempo source, the manual tempo unset.
TEST_F (TapTempoWindow, TapsInTimeSetTheManualTempoAndChooseTheManualSource)
{
    const struct
    {
        const char* name;
        std::vector<double> taps;
        float bpm;
    } cases[] = {
        { "three taps 500 ms apart", { 1000.0, 1500.0, 2000.0 }, 120.0f },
        { "two taps 400 ms apart", { 1000.0, 1400.0 }, 150.0f },
        { "an uneven hand: the average interval", { 0.0, 480.0, 1000.0, 1520.0, 2000.0 }, 120.0f },
        { "eight taps, the last seven intervals of ten",
          { 0, 1000, 1600, 2200, 2800, 3400, 4000, 4600, 5200, 5800 },
          100.0f },
        { "faster than the fader reaches", { 0.0, 100.0, 200.0 }, 200.0f },
        { "slower than the fader reaches", { 0.0, 1999.0 }, 40.0f },
    };

    for (const auto& c : cases)
    {
        closeEditor();
        processor->removeListener (&host);
        processor = std::make_unique<NewProjectAudioProcessor>();
        processor->addListener (&host);
        auto& editor = openEditor();
        editor.tapTempo.clock = [this] { return now; };

        for (const double t : c.taps)
            tapAt (t);
        refresh();

        EXPECT_FLOAT_EQ (processor->fbpm, c.bpm) << c.name;
        EXPECT_EQ (processor->fbpmmanual, 1.0f) << c.name;
        EXPECT_EQ (processor->fbpmhost, 0.0f) << c.name;
        EXPECT_EQ (processor->fbpmclassic, 0.0f) << c.name;
        EXPECT_FLOAT_EQ (processor->effectiveBpm, c.bpm) << c.name;
        EXPECT_FLOAT_EQ (processor->headSpacing, 60.0f / c.bpm) << c.name;
        EXPECT_TRUE (editor.tempoValueLabel.getText().contains (juce::String (juce::roundToInt (c.bpm)))) << c.name;
        EXPECT_TRUE (editor.btnmanualButton.getToggleState()) << c.name;
        EXPECT_FALSE (editor.btnhostButton.getToggleState()) << c.name;
    }
}

// Every slot the taps change is one edit to the host, inside a change gesture of its own, as a
// drag on a control is: the tempo, then the manual source on and the host source off.
TEST_F (TapTempoWindow, EachChangedSlotIsOneGestureTheHostCanUndo)
{
    tapAt (1000.0);
    EXPECT_TRUE (host.events.empty()) << "one tap makes no tempo";

    tapAt (1500.0);
    tapAt (2000.0); // the same tempo again: nothing more to tell the host
    const std::vector<Event> expected {
        { 'b', Slot::manualBpm, 0.0f },    { 'v', Slot::manualBpm, 0.6f },    { 'e', Slot::manualBpm, 0.0f },
        { 'b', Slot::manualSource, 0.0f }, { 'v', Slot::manualSource, 1.0f }, { 'e', Slot::manualSource, 0.0f },
        { 'b', Slot::hostSource, 0.0f },   { 'v', Slot::hostSource, 0.0f },   { 'e', Slot::hostSource, 0.0f },
    };
    EXPECT_EQ (host.events, expected);
}

// A pause of more than two seconds starts a new count: the tap after it sets nothing, and the
// taps from it on make the new tempo, whatever came before. Clicks beside the window are no taps.
TEST_F (TapTempoWindow, APauseStartsAgainAndClicksElsewhereAreNoTaps)
{
    tapAt (0.0);
    tapAt (500.0);
    ASSERT_FLOAT_EQ (processor->fbpm, 120.0f);

    host.events.clear();
    tapAt (2501.0);
    EXPECT_TRUE (host.events.empty());
    EXPECT_FLOAT_EQ (processor->fbpm, 120.0f);

    tapAt (3101.0);
    EXPECT_FLOAT_EQ (processor->fbpm, 100.0f);

    // Exactly two seconds is still in time: (600 + 2000) / 2 ms.
    tapAt (5101.0);
    EXPECT_NEAR (processor->fbpm, 60000.0 / 1300.0, 0.001);

    host.events.clear();
    const auto window = panel::tempoTapArea();
    tapAt (5401.0, window.getTopLeft() - juce::Point<int> (2, 2));
    tapAt (5701.0, window.getBottomRight() + juce::Point<int> (2, 2));
    EXPECT_TRUE (host.events.empty());
    EXPECT_NEAR (processor->fbpm, 60000.0 / 1300.0, 0.001);
}
} // namespace
