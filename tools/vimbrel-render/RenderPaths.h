#pragma once

#include <string>

namespace vimbrel::render
{
// Where a render goes. A regular file (or a name not taken yet) is written under a temporary
// name beside it and then renamed over it, so that a failed render leaves no partial file; a
// pipe or a character device (a terminal, /dev/null) is written into as it is, and stays what
// it was.
struct OutputTarget
{
    enum class Kind
    {
        file,   // a regular file, or a new one
        pipe,   // a named pipe: it cannot go back to finish the header
        device, // a character device: it may or may not go back
    };

    Kind kind;
    // For a file: the file itself, at the end of any symbolic links, so that a link stays a link
    // and its file gets the render. For a pipe or a device: the path as given.
    std::string path;
};

// Checks the two paths of a render before anything is read or written, and says where the
// output goes. Throws UsageError for an input that is a folder, an output that is a folder (or
// ends in '/'), a disk or anything else that is no file, pipe or character device, and an
// output that is the input file itself under any name.
OutputTarget checkRenderPaths (const std::string& inputPath, const std::string& outputPath);
} // namespace vimbrel::render
