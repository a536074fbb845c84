#include "EchoEngine.h"
#include "EchoVoicing.h"
#include "HeadSelector.h"
#include "InputStage.h"
#include "OutputMix.h"
#include "RepeatModes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename Sample>
float EchoEngine::process (juce::AudioBuffer<Sample>& buffer, int numOutputChannels)
{
    const juce::ScopedNoDenormals noDenormals;

    const int numChannels = buffer.getNumChannels();
    const int numSamples = numChannels > 0 ? buffer.getNumSamples() : 0;
    float blockPeak = 0.0f;

    if (numSamples > 0)
    {
        // With one channel, channel 2 reads channel 1's samples.
        Sample* channel1 = buffer.getWritePointer (0);
        Sample* channel2 = numChannels > 1 ? buffer.getWritePointer (1) : channel1;
        const int numOutputs = juce::jmin (numOutputChannels, numChannels);

        if (useFmaInstructions)
            runSampleLoopWithFmaInstructions (channel1, channel2, numSamples, numOutputs, blockPeak);
        else
            runSampleLoopWithLibraryFma (channel1, channel2, numSamples, numOutputs, blockPeak);
    }

    return levelMeter.endBlock (blockPeak);
}

void EchoEngine::retimeBank (int bank, double drift) noexcept
{
    headBank.retimeBank (bank, controls.headSpacing, controls.oversamplingFactor, drift);
}

// The same loop twice, each with every stage inlined: once for any processor (std::fma is then
// the maths library's call), once with the fused multiply-add instructions. Both round every
// fma exactly once, so they give the same bits.
template <typename Sample>
__attribute__ ((flatten)) void EchoEngine::runSampleLoopWithLibraryFma (Sample* channel1, Sample* channel2,
                                                                        int numSamples, int numOutputs,
                                                                        float& blockPeak)
{
    runSampleLoop (channel1, channel2, numSamples, numOutputs, blockPeak);
}

template <typename Sample>
__attribute__ ((target ("avx,fma"), flatten)) void
EchoEngine::runSampleLoopWithFmaInstructions (Sample* channel1, Sample* channel2, int numSamples, int numOutputs,
                                              float& blockPeak)
{
    runSampleLoop (channel1, channel2, numSamples, numOutputs, blockPeak);
}

template <typename Sample>
void EchoEngine::runSampleLoop (Sample* channel1, Sample* channel2, int numSamples, int numOutputs, float& blockPeak)
{
    auto raisePeak = [&blockPeak] (Sample value)
    {
        if (value > (Sample) blockPeak)
            blockPeak = (float) value;
    };

    const DrumDrift::Rates rates (sampleRate, sampleStep);

    // While the engine holds only zeros and the input is zero, the echo and the saturated
    // input are exactly zero: a block of an idle engine runs its leading silence on its own.
    // A block that ran nothing else leaves the engine as it found it, so the next one need not
    // look again.
    const auto positionsBefore = headBank.writePositions;
    const bool startsIdle = skipSilence && (endedIdle || holdsOnlyZeros());
    const int firstSound = startsIdle ? runLeadingSilence (channel1, channel2, numSamples, numOutputs, rates) : 0;
    endedIdle = startsIdle && firstSound == numSamples;

    // What sample i's input gives: the shaped input and what the heads hear.
    struct Heard
    {
        Sample dryL, dryR;
        float volume, inputVolume;
        bool stereoInput;
        InputStage::Output shaped;
        std::array<float, 8> headInputs; // odd, even, odd, even for each channel
    };

    auto hear = [&] (int i)
    {
        Heard heard { channel1[i],
                      channel2[i],
                      controls.fvolume,
                      controls.finput,
                      controls.fbtn1 != 0.0f || controls.fbtn3 != 0.0f,
                      {},
                      {} };
        raisePeak (heard.dryL);
        raisePeak (heard.dryR);

        heard.shaped = InputStage::process ((float) heard.dryL, (float) heard.dryR, heard.inputVolume,
                                            heard.stereoInput, fixedFilters);
        const auto in = RepeatModes::headInputs (
            { controls.fselection, controls.flenght, controls.fbtn3 != 0.0f, controls.fbtn1 != 0.0f },
            heard.shaped.t[0], heard.shaped.t[1], feedbackL, feedbackR, headOutputs);
        heard.headInputs = { in.oddL, in.evenL, in.oddL, in.evenL, in.oddR, in.evenR, in.oddR, in.evenR };
        return heard;
    };

    // The clipped echo through the voicing to the repeats and the output of sample i.
    auto voiceAndMix = [&] (int i, const Heard& heard, StereoLanes::Floats echo)
    {
        followToneControl();
        const auto repeats = EchoVoicing::process (echo, fixedFilters, filters);
        feedbackL = repeats[0];
        feedbackR = repeats[1];

        const auto processed = OutputMix::processed (echo[0], echo[1], heard.shaped.y[0], heard.shaped.y[1],
                                                     heard.volume, heard.inputVolume, heard.stereoInput);

        if (numOutputs == 2)
        {
            channel1[i] = OutputMix::blend (heard.volume, processed.channel1, heard.dryL);
            channel2[i] = OutputMix::blend (heard.volume, processed.channel2, heard.dryR);
        }
        else if (numOutputs == 1)
        {
            channel1[i] = OutputMix::blendMono (heard.volume, processed, heard.dryL);
        }

        raisePeak (OutputMix::meterValue (heard.volume, processed.channel1, channel1[i]));
    };

    bool retimed = false;
    auto retime = [this, &retimed] (int bank, double drift)
    {
        retimeBank (bank, drift);
        retimed = true;
    };

    // Sample i whole, the drum's drift already stepped.
    auto runSample = [&] (int i, DrumDrift::Weights weights)
    {
        const Heard heard = hear (i);

        std::array<float, 8> heads = headOutputs; // a stage count outside 1..4 runs no line
        if (const int stages = controls.oversamplingFactor; stages >= 1 && stages <= HeadBank::numStages)
        {
            heads = heard.headInputs;
            headBank.runStages (stages, heads, weights.bank0, weights.bank1);
        }

        HeadSelector::skew (heads, drumDrift.driftOffset);
        headOutputs = heads;

        const int position = HeadSelector::position (controls.fdelayselection);
        const double clippedL = HeadSelector::softClip (HeadSelector::select (&heads[0], position, feedbackL));
        const double clippedR = HeadSelector::softClip (HeadSelector::select (&heads[4], position, feedbackR));
        voiceAndMix (i, heard, StereoLanes::Floats { (float) clippedL, (float) clippedR });
    };

    // A run of samples from i in two passes, the heads and their soft clips first, eight
    // clips at once, then the rest: the first stage's heads read only what was written before
    // the run, and no selector position takes the previous repeat. The drum's drift may shorten
    // the run; a sample whose heads would read the run's own writes is left for runSample with
    // the weights its step gave. Gives how many samples it ran.
    auto runAhead = [&] (int i, int count, int stages, int position)
    {
        std::array<std::array<float, 8>, runLength> heads;
        alignas (32) std::array<float, 2 * runLength> clipped {};
        DrumDrift::Weights weights {};
        bool leftOne = false;

        int ahead = 0;
        for (; ahead < count; ++ahead)
        {
            retimed = false;
            weights = drumDrift.step (rates, retime);
            if (retimed && ! headBank.firstStageReadsOnlyBefore (count))
            {
                leftOne = ! headBank.firstStageReadsOnlyBefore (ahead + 1);
                if (leftOne)
                    break;
                count = ahead + 1;
            }

            std::array<float, 8> h;
            headBank.readFirstStageAhead (ahead, h, weights.bank0, weights.bank1);
            headBank.runLaterStages (stages, h, weights.bank0, weights.bank1);
            HeadSelector::skew (h, drumDrift.driftOffset);
            heads[(size_t) ahead] = h;
            clipped[(size_t) (2 * ahead)] = HeadSelector::softClipInput (HeadSelector::select (&h[0], position, 0.0));
            clipped[(size_t) (2 * ahead + 1)] =
                HeadSelector::softClipInput (HeadSelector::select (&h[4], position, 0.0));
        }

        for (int first = 0; first < 2 * ahead; first += 8)
            HeadSelector::softClipEight (&clipped[(size_t) first]);

        for (int j = 0; j < ahead; ++j)
        {
            const Heard heard = hear (i + j);
            headBank.writeFirstStage (heard.headInputs);
            headOutputs = heads[(size_t) j];
            voiceAndMix (i + j, heard,
                         StereoLanes::Floats { clipped[(size_t) (2 * j)], clipped[(size_t) (2 * j + 1)] });
        }

        if (leftOne)
            runSample (i + ahead++, weights);
        return ahead;
    };

    for (int i = firstSound; i < numSamples;)
    {
        const int count = std::min (runLength, numSamples - i);
        const int stages = controls.oversamplingFactor;
        const int position = HeadSelector::position (controls.fdelayselection);

        if (stages >= 1 && stages <= HeadBank::numStages && position <= HeadSelector::lastPosition &&
            headBank.firstStageReadsOnlyBefore (count))
        {
            i += runAhead (i, count, stages, position);
        }
        else
        {
            runSample (i, drumDrift.step (rates, retime));
            ++i;
        }
    }

    if (firstSound < numSamples)
        headBank.noteWrites (positionsBefore, numSamples);
}

// The silent samples a block of an idle engine starts with, in loops of their own: the drum moves
// on, the rings stand still and their write positions move on for all the samples at the end,
// and every output sample is the mix of zeros with its input. The controls are read once for
// the lot. What it writes is a zero of either sign (not a number, were a control not finite),
// which never raises the level meter. Gives how many samples it ran.
template <typename Sample>
int EchoEngine::runLeadingSilence (Sample* channel1, Sample* channel2, int numSamples, int numOutputs,
                                   const DrumDrift::Rates& rates)
{
    // Channel 2's input shelf only feeds the output while the input is stereo.
    const float volume = controls.fvolume, inputVolume = controls.finput;
    const bool stereoInput = controls.fbtn1 != 0.0f || controls.fbtn3 != 0.0f;
    if (stereoInput && ! fixedFilters.secondInputShelfSilent())
        return 0;

    // Eight samples at a time, then one at a time from the first eight that are not all zero.
    auto silentAt = [channel1, channel2] (int i)
    { return ((float) channel1[i] == 0.0f) & ((float) channel2[i] == 0.0f); };
    int silent = 0;
    for (; silent + 8 <= numSamples; silent += 8)
    {
        using Floats = float __attribute__ ((vector_size (32)));
        using Doubles = double __attribute__ ((vector_size (64)));
        using Samples = std::conditional_t<std::is_same_v<Sample, float>, Floats, Doubles>;
        Samples first, second;
        std::memcpy (&first, channel1 + silent, sizeof first);
        std::memcpy (&second, channel2 + silent, sizeof second);
        const auto sounding =
            (__builtin_convertvector(first, Floats) != 0.0f) | (__builtin_convertvector(second, Floats) != 0.0f);
        uint64_t lanes[4];
        std::memcpy (lanes, &sounding, sizeof lanes);
        if ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0)
            break;
    }
    while (silent < numSamples && silentAt (silent))
        ++silent;

    drumDrift.coast (rates, silent, [this] (int bank, double drift) { retimeBank (bank, drift); });

    if (const int stages = controls.oversamplingFactor; stages >= 1 && stages <= HeadBank::numStages)
        headBank.skipSilentSamples (stages, silent);

    // One channel at a time: with two outputs the channels are two buffers.
    const auto processed = OutputMix::processed (0.0f, 0.0f, 0.0, 0.0, volume, inputVolume, stereoInput);
    if (numOutputs == 2)
    {
        for (int i = 0; i < silent; ++i)
            channel1[i] = OutputMix::blend (volume, processed.channel1, channel1[i]);
        for (int i = 0; i < silent; ++i)
            channel2[i] = OutputMix::blend (volume, processed.channel2, channel2[i]);
    }
    else if (numOutputs == 1)
    {
        for (int i = 0; i < silent; ++i)
            channel1[i] = OutputMix::blendMono (volume, processed, channel1[i]);
    }

    return silent;
}

template float EchoEngine::process (juce::AudioBuffer<float>&, int);
template float EchoEngine::process (juce::AudioBuffer<double>&, int);
