// Which outputs and inputs the renderer refuses before it reads or writes anything, and where it
// writes the others: the argument library's decision, without running the renderer.
#include "RenderOptions.h"
#include "RenderPaths.h"
#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace
{
using vimbrel::render::checkRenderPaths;
using vimbrel::render::OutputTarget;
using vimbrel::rendertest::RendererTest;

// A socket bound to a path, as a server leaves it in the file system.
bool makeSocket (const juce::File& file)
{
    // The descriptor is opened before the path is measured, because the test needs a real socket
    // file at the path; any failure returns false, and the caller's ASSERT_TRUE then stops the
    // test.
    const int socketFd = socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    // sun_path is a fixed array that must also hold the terminating null, so a path as long as the
    // array or longer cannot be bound.
    if (socketFd < 0 || path.size() >= sizeof (address.sun_path))
        return false;
    std::strcpy (address.sun_path, path.c_str());
    // A successful bind creates the socket's entry in the file system; it fails if anything
    // already exists at that path.
    const bool bound = bind (socketFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    // Closing the descriptor leaves the bound name in the folder, which is the leftover socket
    // that the "a socket" case refuses.
    close (socketFd);
    return bound;
}

TEST_F (RendererTest, PathsAreCheckedBeforeAnythingIsWritten)
{
    const auto input = file ("in.wav"), existing = file ("old.wav"), sub = folder.getChildFile ("sub");
    ASSERT_TRUE (input.replaceWithText ("input"));
    ASSERT_TRUE (existing.replaceWithText ("old"));
    ASSERT_TRUE (sub.createDirectory());
    ASSERT_TRUE (sub.getChildFile ("kept.txt").replaceWithText ("kept"));
    ASSERT_TRUE (folder.getChildFile ("empty").createDirectory());
    // Relative link targets resolve from the link's own folder, so to-new.wav leads to
    // sub/target.wav; that file does not exist, and it is the path expected to be written.
    ASSERT_EQ (symlink ("sub/target.wav", file ("to-new.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("old.wav", file ("to-old.wav").getFullPathName().toRawUTF8()), 0);
    // This is a chain of two links, to-link.wav to to-old.wav to old.wav, and the expected written
    // path is the end of the chain.
    ASSERT_EQ (symlink ("to-old.wav", file ("to-link.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("sub", file ("to-sub").getFullPathName().toRawUTF8()), 0);
    // The link names itself, so following it never reaches a file; it is expected to be refused as
    // leading nowhere.
    ASSERT_EQ (symlink ("loop", file ("loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("in.wav", file ("to-in.wav").getFullPathName().toRawUTF8()), 0);
    // The hard link shares the input's file under another name, so only a check of file identity,
    // not of names, refuses it as the input.
    ASSERT_EQ (link (input.getFullPathName().toRawUTF8(), file ("hard.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (mkfifo (file ("pipe").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (makeSocket (file ("socket")));

    const auto path = [&] (const char* name) { return file (name).getFullPathName().toStdString(); };
    const std::string in = path ("in.wav");

    const struct
    {
        const char* name;
        std::string input, output;
        std::optional<OutputTarget::Kind> kind; // or refused...
        std::string written;                    // ...with this message, or the path written
    } cases[] = {
        { "a new file", in, path ("new.wav"), OutputTarget::Kind::file, path ("new.wav") },
        { "a file there", in, path ("old.wav"), OutputTarget::Kind::file, path ("old.wav") },
        { "a link to a new file", in, path ("to-new.wav"), OutputTarget::Kind::file, path ("sub") + "/target.wav" },
        { "a link to a file there", in, path ("to-old.wav"), OutputTarget::Kind::file, path ("old.wav") },
        { "a link to a link", in, path ("to-link.wav"), OutputTarget::Kind::file, path ("old.wav") },
        { "a named pipe", in, path ("pipe"), OutputTarget::Kind::pipe, path ("pipe") },
        { "a device", in, "/dev/null", OutputTarget::Kind::device, "/dev/null" },
        { "a folder", in, path ("sub"), std::nullopt, "the output '" + path ("sub") + "' is a folder" },
        { "an empty folder", in, path ("empty"), std::nullopt, "the output '" + path ("empty") + "' is a folder" },
        { "a folder with a slash", in, path ("sub") + "/", std::nullopt, "is a folder" },
        { "a new folder's name", in, path ("new") + "/", std::nullopt, "names a folder" },
        { "a link to a folder", in, path ("to-sub"), std::nullopt, "is a folder" },
        { "a link to itself", in, path ("loop"), std::nullopt, "symbolic link that leads nowhere" },
        { "a socket", in, path ("socket"), std::nullopt, "is a socket" },
        { "the input", in, in, std::nullopt, "is the input file itself" },
        { "a link to the input", in, path ("to-in.wav"), std::nullopt, "is the input file itself" },
        { "the input through a folder", in, path ("sub") + "/../in.wav", std::nullopt, "is the input file itself" },
        { "a hard link to the input", in, path ("hard.wav"), std::nullopt, "is the input file itself" },
        { "a folder as the input", path ("sub"), path ("new.wav"), std::nullopt,
          "the input '" + path ("sub") + "' is a folder" },
        { "no output name", in, "", std::nullopt, "an empty name is no file" },
        // A missing or unreadable input is the reader's to name.
        { "a missing input", path ("missing.wav"), path ("new.wav"), OutputTarget::Kind::file, path ("new.wav") },
    };

    // Each case either returns a target or throws UsageError, and the outcome it got must match
    // what the case expects.
    for (const auto& c : cases)
    {
        try
        {
            const auto target = checkRenderPaths (c.input, c.output);
            // Getting here for a case without a kind means a refusal was expected and none came;
            // ASSERT ends the test at the first such case.
            ASSERT_TRUE (c.kind.has_value()) << c.name << ": not refused";
            EXPECT_EQ (target.kind, *c.kind) << c.name;
            // This is an exact string match, so links must be resolved to their final file, e.g.
            // to-link.wav is written as old.wav.
            EXPECT_EQ (target.path, c.written) << c.name;
        }
        catch (const vimbrel::render::UsageError& error)
        {
            ASSERT_FALSE (c.kind.has_value()) << c.name << ": refused: " << error.what();
            // For a refused case, written holds only a fragment that must appear somewhere in the
            // message, not the whole message.
            EXPECT_NE (std::string (error.what()).find (c.written), std::string::npos)
                << c.name << ": " << error.what();
        }
    }

    // Nothing was touched on the way.
    EXPECT_EQ (existing.loadFileAsString(), "old");
    // Both the file kept.txt and the old.wav content above are unchanged, so the check opened
    // nothing for writing.
    EXPECT_EQ (sub.getChildFile ("kept.txt").loadFileAsString(), "kept");
    // The folder sub still holds only kept.txt, so nothing created target.wav through the
    // to-new.wav link.
    EXPECT_EQ (sub.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    // The file new.wav was accepted as an output in several cases, yet it must not exist: the
    // check only decides and creates nothing.
    EXPECT_FALSE (file ("new.wav").exists());
}
} // namespace
