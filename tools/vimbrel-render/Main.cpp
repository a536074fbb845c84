// vimbrel-render: renders a WAV file through the plug-in's processor, the code the bundle ships.
#include "FixedTempoPlayHead.h"
#include "HostPreparation.h"
#include "RenderOptions.h"
#include "RenderPaths.h"
#include "SlotNames.h"
#include "WavInput.h"
#include "WavOutput.h"

#include "processor/SlotRows.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
using namespace vimbrel::render;

int programIndex (NewProjectAudioProcessor& processor, const std::string& name)
{
    if (const int index = indexIn (name, processor.getNumPrograms()); index >= 0)
        return index;

    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i).equalsIgnoreCase (juce::String (name)))
            return i;

    throw UsageError ("unknown program '" + name + "'", listCommand);
}

// Every slot with its names and the value a new instance starts with, as a host shows it: read
// from a processor just made, so that the list says what the plug-in does. Then the programs.
void list()
{
    auto processor = std::make_unique<NewProjectAudioProcessor>();

    std::cout << "Parameters (--set takes the slot, the word on the panel or the host's name, in any case,\n"
                 "and a value from 0 to 1):\n"
              << "slot  panel         host                  at start   shown as\n";
    for (const auto& row : slotRows)
    {
        const char* panel = panelName (row.slot);
        std::ostringstream startValue;
        startValue << processor->getParameter (row.slot);
        const std::string shown = row.automatable ? processor->getParameterText (row.slot).trim().toStdString()
                                                  : "(keeps nothing a host can set)";

        std::ostringstream line;
        line << std::setw (4) << row.slot << "  " << std::left << std::setw (12) << (panel != nullptr ? panel : "-")
             << "  " << std::setw (20) << row.name << "  " << std::setw (9) << startValue.str() << "  " << shown;
        std::cout << juce::String (line.str()).trimEnd() << "\n";
    }

    std::cout << "\nPrograms (--program takes the number or the name, in any case):\n";
    for (int i = 0; i < processor->getNumPrograms(); ++i)
        std::cout << std::setw (4) << i << "  " << processor->getProgramName (i) << "\n";
}

// Shows how far a long render is, on the terminal only: a log file gets no carriage returns.
class Progress
{
public:
    Progress (std::int64_t total, double sampleRate, bool quiet)
        : totalFrames (total),
          shown (! quiet && isatty (STDERR_FILENO) != 0 && total > (std::int64_t) (sampleRate * 30.0))
    {
    }

    void update (std::int64_t done)
    {
        const int percent = (int) (100 * std::min (done, totalFrames) / std::max<std::int64_t> (totalFrames, 1));
        if (shown && percent != lastPercent)
        {
            std::cerr << "\rrendering: " << percent << " %" << std::flush;
            lastPercent = percent;
        }
    }

    ~Progress()
    {
        if (shown && lastPercent >= 0)
            std::cerr << "\n";
    }

private:
    std::int64_t totalFrames;
    bool shown;
    int lastPercent = -1;
};

// Where a render without --tail ends: at the first frame from the end of the input on at which
// the output has stayed below -96 dBFS for half a second (or since its start: an empty or silent
// input gets no tail), and at the limit, 30 s after the input, at most, since the echo's repeats
// can sound for ever. A render cut at the limit tells how loud its last second still was.
class QuietEnding
{
public:
    static constexpr double quietSeconds = 0.5, longestTailSeconds = 30.0;

    QuietEnding (std::int64_t inputFrames, std::int64_t limitFrames, double sampleRate)
        : input (inputFrames),
          limit (limitFrames),
          lastSecond (limitFrames - std::llround (sampleRate)),
          quietFramesNeeded (std::llround (quietSeconds * sampleRate)),
          reached (inputFrames == 0)
    {
    }

    bool ended() const { return reached; }

    // Whether a render of this many frames has gone on to the limit without falling quiet.
    bool cutAtLimit (std::int64_t frames) const { return ! reached && frames >= limit; }

    // The largest sample of the last second before the limit.
    double peakOfLastSecond() const { return lastSecondPeak; }

    // How many frames of a block starting at frame `start` the output keeps: all of them, or
    // those up to its end.
    int framesToKeep (const std::vector<std::vector<double>>& channels, std::int64_t start, int count)
    {
        for (int i = 0; i < count && ! reached; ++i)
        {
            bool quiet = true;
            for (const auto& channel : channels)
            {
                const double level = std::abs (channel[(size_t) i]);
                quiet = quiet && level < quietLevel;
                if (start + i >= lastSecond)
                    lastSecondPeak = std::max (lastSecondPeak, level);
            }
            quietFrames = quiet ? quietFrames + 1 : 0;

            const std::int64_t frames = start + i + 1;
            if (frames >= input && (quietFrames >= quietFramesNeeded || quietFrames == frames))
            {
                reached = true;
                return i + 1;
            }
        }
        return count;
    }

private:
    static constexpr double quietLevel = 1.5848931924611134e-5; // -96 dBFS

    std::int64_t input, limit, lastSecond, quietFramesNeeded, quietFrames = 0;
    bool reached;
    double lastSecondPeak = 0.0;
};

// What a finished render tells besides its file, each in a line of its own.
struct RenderNotes
{
    std::optional<double> cutAtLevel; // the tail reached its limit, its last second this loud
    std::int64_t clippedSamples = 0;  // integer samples beyond full scale
    int bitsPerSample = 0;
};

RenderNotes render (const RenderOptions& options)
{
    const auto target = checkRenderPaths (options.inputPath, options.outputPath);

    WavInput reader (options.inputPath);
    const auto format = reader.format();

    auto processor = std::make_unique<NewProjectAudioProcessor>();
    vimbrel::hostsim::prepareLikeHost (*processor, format.sampleRate, format.channels, {}, options.blockSize);

    // The host tempo arrives with a block; the settings below then build the spacing from it.
    vimbrel::hostsim::FixedTempoPlayHead playHead;
    playHead.bpm = options.hostTempo;
    processor->setPlayHead (&playHead);
    juce::AudioBuffer<double> empty (format.channels, 0);
    juce::MidiBuffer midi;
    processor->processBlock (empty, midi);

    if (options.program)
        processor->setCurrentProgram (programIndex (*processor, *options.program));
    for (const auto& setting : options.settings)
        processor->setParameter (settableSlotNamed (setting.name), setting.value);
    processor->setDependentParameters();

    auto outputFormat = format;
    if (options.floatOutput)
    {
        outputFormat.isFloat = true;
        outputFormat.bitsPerSample = 32;
    }

    const std::int64_t inputFrames = reader.numFrames();
    const double tailSeconds = options.tailSeconds.value_or (QuietEnding::longestTailSeconds);
    const std::int64_t mostFrames = inputFrames + std::llround (tailSeconds * format.sampleRate);
    std::optional<QuietEnding> ending;
    if (! options.tailSeconds)
        ending.emplace (inputFrames, mostFrames, format.sampleRate);
    WavOutput writer (target, options.outputPath, outputFormat, mostFrames,
                      ending ? std::nullopt : std::optional<std::int64_t> (mostFrames));

    std::vector<std::vector<double>> channels ((size_t) format.channels,
                                               std::vector<double> ((size_t) options.blockSize));
    std::vector<double*> pointers;
    for (auto& channel : channels)
        pointers.push_back (channel.data());

    std::int64_t done = 0;
    {
        Progress progress (options.tailSeconds ? mostFrames : inputFrames, format.sampleRate, options.quiet);
        while (done < mostFrames && ! (ending && ending->ended()))
        {
            const int count = (int) std::min<std::int64_t> (options.blockSize, mostFrames - done);
            const int read = reader.read (channels, count);
            for (auto& channel : channels)
                std::fill (channel.begin() + read, channel.begin() + count, 0.0); // the tail is silence

            juce::AudioBuffer<double> block (pointers.data(), format.channels, count);
            processor->processBlock (block, midi);

            const int kept = ending ? ending->framesToKeep (channels, done, count) : count;
            writer.write (channels, kept);

            done += kept;
            progress.update (done);
        }
    }

    processor->setPlayHead (nullptr);
    writer.finish();

    RenderNotes notes;
    if (ending && ending->cutAtLimit (done))
        notes.cutAtLevel = ending->peakOfLastSecond();
    notes.clippedSamples = writer.clippedSamples();
    notes.bitsPerSample = outputFormat.bitsPerSample;
    return notes;
}

void tell (const RenderNotes& notes)
{
    if (notes.cutAtLevel)
        std::cerr << "vimbrel-render: the tail was cut at " << (int) QuietEnding::longestTailSeconds
                  << " s, the echoes still at " << std::fixed << std::setprecision (1)
                  << juce::Decibels::gainToDecibels (*notes.cutAtLevel, -200.0) << " dBFS (--tail sets its length)\n";
    if (notes.clippedSamples > 0)
        std::cerr << "vimbrel-render: " << notes.clippedSamples << (notes.clippedSamples == 1 ? " sample" : " samples")
                  << " clipped at full scale in the " << notes.bitsPerSample << "-bit output (--float keeps them)\n";
}
} // namespace

int main (int argc, char** argv)
{
    try
    {
        const auto options = parseRenderOptions (std::vector<std::string> (argv + 1, argv + argc));
        if (options.showHelp)
        {
            std::cout << renderUsage;
            return 0;
        }
        if (options.showVersion)
        {
            std::cout << "vimbrel-render " JucePlugin_VersionString "\n";
            return 0;
        }

        // A pipe whose reader has gone then fails its writes with a message instead of ending
        // the program without one.
        std::signal (SIGPIPE, SIG_IGN);

        const juce::ScopedJuceInitialiser_GUI framework;
        if (options.showList)
            list();
        else
            tell (render (options));
        return 0;
    }
    catch (const UsageError& error)
    {
        std::cerr << "vimbrel-render: " << error.what() << " (see " << error.seeAlso << ")\n";
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "vimbrel-render: " << error.what() << "\n";
        return 1;
    }
}
