#include "RenderPaths.h"

#include "RenderOptions.h"

#include <sys/stat.h>

#include <filesystem>

namespace vimbrel::render
{
namespace
{
// A chain of links longer than the system follows is refused as it would be when opened.
constexpr int mostLinks = 40;

// Whether two paths lead to one file (the same path, a symbolic link to it, a hard link).
bool sameFile (const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The path at the end of a chain of symbolic links, which need not exist yet: a link whose
// file is missing gets that file, and stays a link.
std::string linkedPath (const std::string& path)
{
    std::filesystem::path current (path);
    std::error_code error;
    for (int i = 0; i < mostLinks; ++i)
    {
        if (! std::filesystem::is_symlink (current, error))
            return current.string();

        const auto target = std::filesystem::read_symlink (current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw UsageError ("the output '" + path + "' is a symbolic link that leads nowhere; give a file");
}
} // namespace

OutputTarget checkRenderPaths (const std::string& inputPath, const std::string& outputPath)
{
    if (inputPath.empty() || outputPath.empty())
        throw UsageError ("an empty name is no file; give one input and one output file");

    struct stat input
    {
    };
    const bool inputExists = stat (inputPath.c_str(), &input) == 0;
    if (inputExists && S_ISDIR (input.st_mode))
        throw UsageError ("the input '" + inputPath + "' is a folder; give a WAV file");

    struct stat output
    {
    };
    if (stat (outputPath.c_str(), &output) != 0)
    {
        if (! outputPath.empty() && outputPath.back() == '/')
            throw UsageError ("the output '" + outputPath + "' names a folder; give a file name");
        return { OutputTarget::Kind::file, linkedPath (outputPath) };
    }

    if (S_ISDIR (output.st_mode))
        throw UsageError ("the output '" + outputPath + "' is a folder; give a file name in it");
    if (inputExists && sameFile (input, output))
        throw UsageError ("the output '" + outputPath +
                          "' is the input file itself (the same file under this name); write to another file");
    if (S_ISREG (output.st_mode))
        return { OutputTarget::Kind::file, linkedPath (outputPath) };
    if (S_ISFIFO (output.st_mode))
        return { OutputTarget::Kind::pipe, outputPath };
    if (S_ISCHR (output.st_mode))
        return { OutputTarget::Kind::device, outputPath };
    throw UsageError ("the output '" + outputPath + "' is " + (S_ISBLK (output.st_mode) ? "a disk" : "a socket") +
                      ", not a file, pipe or terminal; give a file");
}
} // namespace vimbrel::render
