#include "FixedTempoPlayHead.h"
#include "HostedPlugin.h"

#include <cmath>
#include <functional>

// The head spacing follows the tempo the host's play head gives, block by block, in the built
// bundle as a host runs it.
namespace
{
using vimbrel::test::loadBuiltPlugin;

constexpr double rate = 48000.0;
constexpr int blockSize = 480;

// Where head 1 answers at a tempo, 8/8, without double time: a tenth of a beat.
double headOneSamples (double bpm) { return 0.1 * 60.0 / bpm * rate; }

// Plays numBlocks blocks; before each, tempoOfBlock (block) sets the transport's tempo and
// input (channel, sample) gives the input. Gives what the plug-in plays.
juce::AudioBuffer<float> play (juce::AudioPluginInstance& plugin, vimbrel::hostsim::FixedTempoPlayHead& transport,
                               int numBlocks, const std::function<double (int)>& tempoOfBlock,
                               const std::function<float (int, int)>& input)
{
    const int channels = plugin.getTotalNumOutputChannels();
    juce::AudioBuffer<float> out (channels, numBlocks * blockSize), block (channels, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < numBlocks; ++b)
    {
        transport.bpm = tempoOfBlock (b);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, input (c, b * blockSize + i));
        plugin.processBlock (block, midi);
        for (int c = 0; c < channels; ++c)
            out.copyFrom (c, b * blockSize, block, c, 0, blockSize);
    }
    return out;
}

std::function<float (int, int)> clicksAt (std::vector<int> positions)
{
    return [positions] (int, int n)
    { return std::find (positions.begin(), positions.end(), n) != positions.end() ? 1.0f : 0.0f; };
}

// How long after a click its echo is first heard, looking from skip samples after it on (past
// the click's own sound).
int echoAfter (const juce::AudioBuffer<float>& out, int channel, int click, int skip = 400)
{
    for (int i = click + skip; i < out.getNumSamples(); ++i)
        if (std::abs (out.getSample (channel, i)) > 0.02f)
            return i - click;
    return -1;
}

// Repeats would be heard as echoes of the next click: only the heads' first answer is wanted.
void withoutRepeats (juce::AudioPluginInstance& plugin)
{
    plugin.getParameters()[Slot::length]->setValueNotifyingHost (0.0f);
}

// From the very first block after loading or after a restored state, the heads sit at the
// spacing of the host's tempo, not at the standard 120 BPM the plug-in was prepared with: a click
// at the first sample comes back at that spacing. (Until the drum's cross-fade has retimed both
// banks, in the first 30 ms, the heads read from where a fresh drum starts them, whatever the
// tempo: the echo is looked for from 1500 samples on.)
TEST (HostedTempo, HeadsAnswerAtTheHostTempoFromTheFirstSample)
{
    constexpr int pastTheStart = 1500;

    for (const double bpm : { 90.0, 96.0 })
    {
        vimbrel::hostsim::FixedTempoPlayHead transport;

        auto plugin = loadBuiltPlugin (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&transport);
        const auto out = play (
            *plugin, transport, 20, [bpm] (int) { return bpm; }, clicksAt ({ 0 }));
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (echoAfter (out, channel, 0, pastTheStart), headOneSamples (bpm), 5)
                << bpm << " BPM, channel " << channel;

        // A project reopened at that tempo: a fresh instance restores the state, then plays.
        auto reopened = vimbrel::test::reloadedCopyOf (*plugin);
        ASSERT_NE (reopened, nullptr);
        reopened->setPlayHead (&transport);
        const auto again = play (
            *reopened, transport, 20, [bpm] (int) { return bpm; }, clicksAt ({ 0 }));
        EXPECT_NEAR (echoAfter (again, 0, 0, pastTheStart), headOneSamples (bpm), 5) << bpm << " BPM, reopened";

        plugin->setPlayHead (nullptr);
        reopened->setPlayHead (nullptr);
    }
}

// The song jumps from 120 to 90 BPM, then speeds up steadily to 150 BPM over two seconds: a click
// soon after the jump, and clicks along the ramp, come back at the spacing of the tempo of the
// moment, within what the tempo moves in one turn of the drum's cross-fade.
TEST (HostedTempo, TheSpacingFollowsATempoChangeAndARamp)
{
    vimbrel::hostsim::FixedTempoPlayHead transport;
    auto plugin = loadBuiltPlugin (rate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->setPlayHead (&transport);
    withoutRepeats (*plugin);

    constexpr int jumpBlock = 100, rampBlock = 200, rampBlocks = 200;
    const auto tempoOfBlock = [] (int b)
    {
        if (b < jumpBlock)
            return 120.0;
        if (b < rampBlock)
            return 90.0;
        return 90.0 + 60.0 * juce::jmin (1.0, (double) (b - rampBlock) / rampBlocks);
    };

    // Where a click at sample n comes back: the first delay d at which the spacing of the tempo
    // of the block of n + d reaches back to n.
    const auto expectedEcho = [&] (int n)
    {
        int d = 0;
        while (d < headOneSamples (tempoOfBlock ((n + d) / blockSize)))
            ++d;
        return d;
    };

    const std::vector<int> clicks { 50 * blockSize,              // 120 BPM
                                    jumpBlock * blockSize + 960, // two blocks after the jump
                                    (rampBlock + 50) * blockSize,
                                    (rampBlock + 100) * blockSize,
                                    (rampBlock + 150) * blockSize,
                                    (rampBlock + rampBlocks + 20) * blockSize }; // 150 BPM
    const auto out = play (*plugin, transport, rampBlock + rampBlocks + 40, tempoOfBlock, clicksAt (clicks));

    for (const int click : clicks)
    {
        const int expected = expectedEcho (click);
        EXPECT_NEAR (echoAfter (out, 0, click), expected, 25)
            << "click at " << click << " (" << tempoOfBlock (click / blockSize) << " BPM)";
    }
    plugin->setPlayHead (nullptr);
}

// The heads move to a new spacing through the drum's cross-fade, as after a knob: a sine through
// the echo shows no sample-to-sample step larger, for the level around it, than the same render
// at a steady tempo shows. (At another spacing the echo adds up with the input to another level,
// and the steps grow and shrink with it; a retime of the bank being heard would give a step many
// times the sine's own.)
TEST (HostedTempo, ATempoChangeMakesNoClick)
{
    const auto sine = [] (int, int n)
    { return 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 60.0 * n / rate); };
    constexpr int numBlocks = 400, cycle = 800; // samples of one cycle of 60 Hz

    const auto largestStep = [&] (const std::function<double (int)>& tempoOfBlock)
    {
        vimbrel::hostsim::FixedTempoPlayHead transport;
        auto plugin = loadBuiltPlugin (rate, blockSize);
        EXPECT_NE (plugin, nullptr);
        if (plugin == nullptr)
            return 0.0f;
        plugin->setPlayHead (&transport);
        const auto out = play (*plugin, transport, numBlocks, tempoOfBlock, sine);
        plugin->setPlayHead (nullptr);

        float largest = 0.0f;
        for (int c = 0; c < out.getNumChannels(); ++c)
            for (int i = 100 * blockSize; i < out.getNumSamples() - cycle; ++i)
            {
                const float level = out.getMagnitude (c, i - cycle, 2 * cycle);
                const float step = std::abs (out.getSample (c, i) - out.getSample (c, i - 1));
                largest = juce::jmax (largest, step / juce::jmax (level, 1.0e-3f));
            }
        return largest;
    };

    const float steady = largestStep ([] (int) { return 120.0; });
    const float changing = largestStep (
        [] (int b)
        {
            if (b < 150)
                return 120.0;
            if (b < 250)
                return 90.0;
            return 90.0 + (b - 250) * 0.4; // up to 150 BPM
        });

    ASSERT_GT (steady, 0.0f);
    EXPECT_LE (changing, steady * 1.05f) << "steady " << steady << ", changing " << changing;
}
} // namespace
