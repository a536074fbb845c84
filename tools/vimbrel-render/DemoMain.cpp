// vimbrel-demo: makes the demo material scripts/install renders: a short dry phrase, and a
// picture of the echo pattern of every factory program.
#include "EchoPattern.h"
#include "WavOutput.h"

#include "processor/EchoPluginProcessor.h"

#include <iostream>

namespace
{
using namespace vimbrel::render;

// A plucked phrase made here: a few notes, each a decaying tone with two overtones, panned
// a little apart, then silence for the echoes.
void writeDryPhrase (const juce::File& file)
{
    // The phrase is made at 48 kHz: eight notes of 0.3 s fill 2.4 s of the 3 s, leaving 0.6 s of
    // silence for the echoes.
    constexpr double rate = 48000.0;
    const double notes[] = { 220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 246.94, 220.0 };
    const double noteLength = 0.3, total = 3.0;

    const int frames = (int) (rate * total);
    std::vector<std::vector<double>> channels (2, std::vector<double> ((size_t) frames, 0.0));

    for (int i = 0; i < frames; ++i)
    {
        const double t = i / rate;
        // The note index comes from the time: t = 1.0 s gives 3, the 440 Hz note.
        const int note = (int) (t / noteLength);
        // Past the eighth note the frames keep their starting value of zero.
        if (note >= (int) std::size (notes))
            continue;

        const double age = t - note * noteLength, f = notes[note];
        const double twoPi = juce::MathConstants<double>::twoPi;
        // Each note decays as e^(−9 age), down to about 0.067 at the end of its 0.3 s, with the
        // second and third harmonics at 0.4 and 0.15.
        const double tone =
            std::exp (-age * 9.0) * (std::sin (twoPi * f * age) + 0.4 * std::sin (twoPi * 2.0 * f * age) +
                                     0.15 * std::sin (twoPi * 3.0 * f * age));
        // Even notes lean left: pan 0.35 gives gains of 0.39 left and 0.21 right.
        const double pan = note % 2 == 0 ? 0.35 : 0.65;
        channels[0][(size_t) i] = 0.3 * tone * (1.0 - pan) * 2.0;
        channels[1][(size_t) i] = 0.3 * tone * pan * 2.0;
    }

    const auto path = file.getFullPathName().toStdString();
    WavOutput writer ({ OutputTarget::Kind::file, path }, path, { 2, rate, 16, false }, frames, frames);
    writer.write (channels, frames);
    writer.finish();
}

// Only spaces become hyphens: "Long Repeat" gives "long-repeat".
juce::String slugOf (const juce::String& programName) { return programName.toLowerCase().replaceCharacter (' ', '-'); }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vimbrel-demo FOLDER\n";
        return 2;
    }

    try
    {
        const juce::ScopedJuceInitialiser_GUI framework;
        const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        if (! folder.createDirectory())
            throw FileError ("cannot create the folder " + folder.getFullPathName().toStdString());

        writeDryPhrase (folder.getChildFile ("dry-phrase.wav"));

        // One picture per factory program, named after the program.
        for (int program = 0; program < NewProjectAudioProcessor::numPrograms; ++program)
        {
            const auto pattern = measureEchoPattern (program, 2.0, 500);
            const auto file = folder.getChildFile ("echo-pattern-" + slugOf (pattern.programName) + ".png");
            juce::PNGImageFormat png;
            // The old file is deleted first because a JUCE FileOutputStream appends to an existing
            // file.
            file.deleteFile();
            juce::FileOutputStream out (file);
            if (! out.openedOk() || ! png.writeImageToStream (drawEchoPattern (pattern, 1000, 260), out))
                throw FileError ("cannot write " + file.getFullPathName().toStdString());
        }
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "vimbrel-demo: " << error.what() << "\n";
        return 1;
    }
}
