// What the renderer does with what the output's name leads to: it refuses folders, writes into
// pipes and devices as they are, writes a symbolic link's file, and never replaces anything but
// a regular file.
#include "RendererFixture.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>

namespace
{
using namespace vimbrel::rendertest;

// One line, short enough to read at a glance once the paths it names are left out.
::testing::AssertionResult isOneShortLine (const juce::String& output, int pathCharacters)
{
    const auto line = output.trimEnd();
    if (line.isEmpty() || line.containsChar ('\n'))
        return ::testing::AssertionFailure() << "not one line: '" << output << "'";
    if (line.length() - pathCharacters > 100)
        return ::testing::AssertionFailure() << "too long: '" << output << "'";
    return ::testing::AssertionSuccess();
}

mode_t kindOf (const juce::File& file)
{
    struct stat status
    {
    };
    return lstat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// A folder given as the output (empty or not, with or without its slash, or a name with a slash
// that does not exist) or as the input is refused in one line before anything is read, and it
// stays as it was.
TEST_F (RendererTest, RefusesFoldersAndLeavesThemAlone)
{
    const auto input = file ("in.wav"), empty = folder.getChildFile ("empty"), full = folder.getChildFile ("full");
    writeWav (input, phrase (2, 8000.0, 0.1), 8000.0, 16);
    ASSERT_TRUE (empty.createDirectory());
    ASSERT_TRUE (full.createDirectory());
    ASSERT_TRUE (full.getChildFile ("take-1.wav").replaceWithText ("a take"));
    const juce::String in = input.getFullPathName();

    const struct
    {
        const char* name;
        juce::String input, output;
        const char* message;
    } cases[] = {
        { "an empty folder", in, empty.getFullPathName(), "is a folder; give a file name in it" },
        { "an empty folder with its slash", in, empty.getFullPathName() + "/", "is a folder" },
        { "a folder with a file", in, full.getFullPathName(), "is a folder; give a file name in it" },
        { "a new name with a slash", in, folder.getFullPathName() + "/new/", "names a folder" },
        { "a folder as the input", full.getFullPathName(), folder.getFullPathName() + "/out.wav",
          "is a folder; give a WAV file" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderer ({ c.input, c.output, "--tail", "0" });
        EXPECT_EQ (run.exitCode, 2) << c.name << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << c.name << ": " << run.output;
        EXPECT_TRUE (isOneShortLine (run.output, c.input.length() + c.output.length())) << c.name;

        EXPECT_TRUE (empty.isDirectory()) << c.name;
        EXPECT_EQ (empty.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.name;
        EXPECT_EQ (full.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.name;
        EXPECT_EQ (full.getChildFile ("take-1.wav").loadFileAsString(), "a take") << c.name;
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3) << c.name << ": nothing new";
    }
}

// A symbolic link as the output stays the same link, and the file it leads to gets the render,
// also where that file does not exist yet; nothing else is left behind.
TEST_F (RendererTest, WritesTheFileASymbolicLinkLeadsTo)
{
    const auto input = file ("in.wav"), takes = folder.getChildFile ("takes");
    writeWav (input, phrase (2, 8000.0, 0.2), 8000.0, 24);
    ASSERT_TRUE (takes.createDirectory());
    const auto reference = file ("reference.wav");
    ASSERT_EQ (runRenderer ({ input.getFullPathName(), reference.getFullPathName(), "--tail", "0.5" }).exitCode, 0);

    const struct
    {
        const char* name;
        const char* linkTarget; // relative to the link's folder
        bool targetExists;
    } cases[] = { { "a link to a file", "takes/echo.wav", true }, { "a link to a new file", "takes/new.wav", false } };

    for (const auto& c : cases)
    {
        const auto link = file ("link.wav"), target = folder.getChildFile (c.linkTarget);
        link.deleteFile();
        ASSERT_TRUE (takes.deleteRecursively() && takes.createDirectory());
        ASSERT_EQ (symlink (c.linkTarget, link.getFullPathName().toRawUTF8()), 0);
        if (c.targetExists)
        {
            ASSERT_TRUE (target.replaceWithText ("an older take"));
        }

        const auto run = runRenderer ({ input.getFullPathName(), link.getFullPathName(), "--tail", "0.5" });
        EXPECT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        EXPECT_EQ (kindOf (link), (mode_t) S_IFLNK) << c.name;
        EXPECT_EQ (link.getLinkedTarget().getFullPathName(), target.getFullPathName()) << c.name;
        EXPECT_EQ (kindOf (target), (mode_t) S_IFREG) << c.name;
        EXPECT_EQ (bytesOf (target), bytesOf (reference)) << c.name;
        EXPECT_EQ (takes.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.name;
    }
}

// Reads a named pipe until the writer that opened it closes it, giving up after a minute so that
// a writer that never comes fails the test instead of hanging it.
juce::MemoryBlock readPipe (const juce::File& pipe)
{
    juce::MemoryBlock bytes;
    const int reader = open (pipe.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0)
        return bytes;

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        pollfd waiting { reader, POLLIN, 0 };
        if (poll (&waiting, 1, 100) <= 0)
            continue;

        char buffer[65536];
        const auto count = read (reader, buffer, sizeof (buffer));
        if (count > 0)
            bytes.append (buffer, (size_t) count);
        else if (count == 0 && (waiting.revents & POLLHUP) != 0)
            break; // the writer has closed it
    }
    close (reader);
    return bytes;
}

// A named pipe as the output is written into as it is and stays a pipe: with --tail the length
// is known before the first sample, and the reader gets the same file as a render into a file.
// Without --tail the header cannot be finished in a pipe: one line says so, before it waits for a
// reader. The same holds for the standard output when it is a pipe.
TEST_F (RendererTest, StreamsIntoANamedPipe)
{
    const auto input = file ("in.wav"), pipe = file ("pipe"), reference = file ("reference.wav");
    writeWav (input, phrase (2, 8000.0, 0.3), 8000.0, 16);
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& format : { juce::StringArray(), juce::StringArray ("--float") })
    {
        const auto options = joined ({ "--program", "Stereo delay", "--tail", "0.75" }, format);
        ASSERT_EQ (runRenderer (joined ({ input.getFullPathName(), reference.getFullPathName() }, options)).exitCode,
                   0);

        auto received = std::async (std::launch::async, readPipe, pipe);
        const auto run = runRenderer (joined ({ input.getFullPathName(), pipe.getFullPathName() }, options));
        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (received.get(), bytesOf (reference)) << format.joinIntoString (" ");
        EXPECT_EQ (kindOf (pipe), (mode_t) S_IFIFO);
    }

    for (const auto& output : { pipe.getFullPathName(), juce::String ("/dev/stdout") })
    {
        const auto run = runRenderer ({ input.getFullPathName(), output });
        EXPECT_EQ (run.exitCode, 2) << output << ": " << run.output;
        EXPECT_TRUE (run.output.contains ("cannot stream into '" + output + "' without --tail"))
            << output << ": " << run.output;
        EXPECT_TRUE (isOneShortLine (run.output, output.length())) << output;
        EXPECT_EQ (kindOf (pipe), (mode_t) S_IFIFO);
    }
    EXPECT_EQ (filesIn(), 3) << "nothing left behind";
}

// A device as the output is written into and stays the device. As root, which may replace a
// device node with a file, the render goes into /dev/null's node made in a throwaway mount
// namespace on a memory file system of its own, so the system's /dev/null is never at stake;
// as another user, into the system's /dev/null itself.
TEST_F (RendererTest, WritesIntoADeviceAndLeavesItADevice)
{
    const auto input = file ("in.wav");
    writeWav (input, phrase (2, 8000.0, 0.3), 8000.0, 16);

    if (geteuid() != 0)
    {
        const auto run = runRenderer ({ input.getFullPathName(), "/dev/null" });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (kindOf (juce::File ("/dev/null")), (mode_t) S_IFCHR);
        GTEST_SKIP() << "only root may make a device node: the render into a node of the test's own is left out";
    }

    // The script prints the node's kind and device numbers after each render (the second one into
    // the node reached by a symbolic link); it ends with the namespace, and the mount with it.
    const auto devices = folder.getChildFile ("devices");
    ASSERT_TRUE (devices.createDirectory());
    const char* const script = "set -e\n"
                               "mount -t tmpfs -o size=1m,mode=755 vimbrel-test \"$3\"\n"
                               "mknod \"$3/null\" c 1 3\n"
                               "ln -s null \"$3/link\"\n"
                               "\"$1\" \"$2\" \"$3/null\"\n"
                               "stat -c '%F %t,%T' \"$3/null\"\n"
                               "\"$1\" --tail 1 \"$2\" \"$3/link\"\n"
                               "stat -c '%F %t,%T' \"$3/null\"\n"
                               "test -L \"$3/link\" && echo still a link\n"
                               "ls -A \"$3\" | tr '\\n' ' '\n";
    juce::ChildProcess process;
    ASSERT_TRUE (process.start (juce::StringArray { "unshare", "--mount", "--propagation", "private", "sh", "-c",
                                                    script, "sh", rendererProgram().getFullPathName(),
                                                    input.getFullPathName(), devices.getFullPathName() }));
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    if (output.contains ("unshare:") || output.contains ("mount:"))
        GTEST_SKIP() << "no mount namespace of its own here (a container without the right): " << output;

    EXPECT_EQ (process.getExitCode(), 0u) << output;
    EXPECT_EQ (output, "character special file 1,3\n"
                       "character special file 1,3\n"
                       "still a link\n"
                       "link null ");
    EXPECT_EQ (devices.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the mount went with it";
}

// The level, in dBFS, that a message gives as "at <level> dBFS", or a NaN.
double levelIn (const juce::String& message)
{
    const auto at = message.fromFirstOccurrenceOf ("still at ", false, false);
    return at.contains (" dBFS") ? at.upToFirstOccurrenceOf (" dBFS", false, false).getDoubleValue()
                                 : std::numeric_limits<double>::quiet_NaN();
}

// A render that reaches the tail's 30 s limit without falling quiet says so in one line, with the
// level of its last second; one that falls quiet, or whose --tail sets the length, says nothing.
TEST_F (RendererTest, SaysWhenTheTailWasCut)
{
    constexpr int rate = 8000, inputFrames = 2400;
    const auto input = file ("noise.wav"), output = file ("out.wav");
    writeWav (input, vimbrel::test::noiseBurst<float> (2, inputFrames, 21), rate, 32);
    const juce::StringArray feedingItself { "--program", "Mono Swell", "--set", "Mode=1", "--set", "Length=1" };

    const struct
    {
        const char* name;
        juce::StringArray options;
        bool cut;
    } cases[] = {
        { "repeats that feed themselves", feedingItself, true },
        { "the same with --tail 31", joined (feedingItself, { "--tail", "31" }), false },
        { "a swell that dies away", { "--program", "Mono Swell" }, false },
    };

    for (const auto& c : cases)
    {
        const auto run =
            runRenderer (joined ({ input.getFullPathName(), output.getFullPathName(), "--float" }, c.options));
        ASSERT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        if (! c.cut)
        {
            EXPECT_TRUE (run.output.isEmpty()) << c.name << ": " << run.output;
            continue;
        }

        EXPECT_TRUE (run.output.startsWith ("vimbrel-render: the tail was cut at 30 s, the echoes still at "))
            << run.output;
        EXPECT_TRUE (run.output.endsWith (" dBFS (--tail sets its length)\n")) << run.output;
        EXPECT_TRUE (isOneShortLine (run.output, 0));

        const auto audio = readWav (output).audio;
        ASSERT_EQ (audio.getNumSamples(), inputFrames + 30 * rate);
        float peak = 0.0f;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            peak = std::max (peak, audio.getMagnitude (channel, audio.getNumSamples() - rate, rate));
        ASSERT_GT (peak, 0.0f);
        EXPECT_NEAR (levelIn (run.output), juce::Decibels::gainToDecibels ((double) peak), 0.051) << run.output;
    }
}

// A full-scale input through Standard clips in a 16-bit output: one line counts the samples that
// lay beyond full scale, those the float render of the same holds there, and the 16-bit file
// holds the float render's samples at the nearest code. --float keeps them and says nothing.
TEST_F (RendererTest, CountsTheSamplesAnIntegerOutputClipped)
{
    constexpr double rate = 8000.0;
    const auto input = file ("loud.wav"), clipped = file ("clipped.wav"), kept = file ("kept.wav");
    juce::AudioBuffer<float> loud (2, 4000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < loud.getNumSamples(); ++i)
            loud.setSample (c, i, (i / (20 + 7 * c)) % 2 == 0 ? 1.0f : -1.0f);
    writeWav (input, loud, rate, 16);
    const juce::StringArray options { "--program", "Standard", "--tail", "1" };

    const auto floatRun =
        runRenderer (joined ({ input.getFullPathName(), kept.getFullPathName(), "--float" }, options));
    ASSERT_EQ (floatRun.exitCode, 0) << floatRun.output;
    EXPECT_TRUE (floatRun.output.isEmpty()) << floatRun.output;

    const auto run = runRenderer (joined ({ input.getFullPathName(), clipped.getFullPathName() }, options));
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The float file holds the render's samples rounded to float: a sample within a hundredth of
    // a step of where clipping starts may have been either side of it.
    const auto floats = readWav (kept), integers = readWav (clipped);
    ASSERT_EQ (floats.codes.size(), integers.codes.size());
    int beyond = 0, onTheEdge = 0;
    for (size_t i = 0; i < floats.codes.size(); ++i)
    {
        float sample;
        std::memcpy (&sample, &floats.codes[i], 4);
        const double steps = (double) sample * 32768.0;
        const double past = std::max (steps - 32767.5, -32768.5 - steps); // clipped from 0 on
        beyond += past > 0.01 ? 1 : 0;
        onTheEdge += std::abs (past) <= 0.01 ? 1 : 0;
        const double nearestCode = juce::jlimit (-32768.0, 32767.0, std::round (steps));
        ASSERT_NEAR (integers.codes[i] / 65536, nearestCode, 1.0) << "sample " << i;
    }
    ASSERT_GT (beyond, 0) << "the case clips";

    const auto count = run.output.fromFirstOccurrenceOf ("vimbrel-render: ", false, false).getLargeIntValue();
    EXPECT_EQ (run.output, "vimbrel-render: " + juce::String (count) +
                               " samples clipped at full scale in the 16-bit output (--float keeps them)\n");
    EXPECT_GE (count, beyond);
    EXPECT_LE (count, beyond + onTheEdge);
}

// A name the renderer does not know, or a slot that keeps nothing, gets one short line that
// points at the list of names.
TEST_F (RendererTest, NamesItDoesNotKnowGetOneShortLine)
{
    const auto input = file ("in.wav"), output = file ("out.wav");
    writeWav (input, phrase (1, 8000.0, 0.1), 8000.0, 16);
    const juce::StringArray paths { input.getFullPathName(), output.getFullPathName() };

    const struct
    {
        juce::StringArray options;
        const char* message;
    } cases[] = {
        { { "--set", "Feedback=0.5" }, "vimbrel-render: unknown parameter 'Feedback' (see vimbrel-render --list)\n" },
        { { "--program", "Reverb" }, "vimbrel-render: unknown program 'Reverb' (see vimbrel-render --list)\n" },
        { { "--set", "level=1" },
          "vimbrel-render: slot 6 (level) keeps nothing a host can set (see vimbrel-render --list)\n" },
        { { "--wet" }, "vimbrel-render: unknown option '--wet' (see vimbrel-render --help)\n" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderer (joined (paths, c.options));
        EXPECT_EQ (run.exitCode, 2);
        EXPECT_EQ (run.output, c.message);
        EXPECT_FALSE (output.exists());
    }
}
} // namespace
