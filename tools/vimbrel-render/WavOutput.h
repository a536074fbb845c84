#pragma once

#include "RenderPaths.h"
#include "WavFormat.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimbrel::render
{
// Writes a plain WAV file. Integer samples follow a 44-byte header; float samples a header with
// the parts the float format requires (the format's extension size and a fact chunk with the
// length), 58 bytes. The framework's WAV writer pads its header and writes 32-bit samples only
// as floats, so the renderer keeps its own.
//
// A file is written under a temporary name beside it and takes its real name only when it is
// complete: a failed render leaves no partial file behind, and whatever had the name before is
// replaced in one step. Its header's lengths are written when it is finished. A pipe or a
// device is written into in order: one that cannot go back for the header gets the lengths up
// front, so the render's length must be known then.
class WavOutput
{
public:
    // Refuses up front a file that could grow past what a WAV file can hold, and a pipe or a
    // device that cannot go back when the length is not known (exactFrames empty).
    WavOutput (const OutputTarget& target, const std::string& shownPath, const WavFormat& format,
               std::int64_t mostFrames, std::optional<std::int64_t> exactFrames); // throws FileError, UsageError
    ~WavOutput();

    void write (const std::vector<std::vector<double>>& channels, int numFrames);
    void finish(); // throws FileError

    // How many integer samples lay beyond full scale and were written as the nearest code.
    std::int64_t clippedSamples() const { return clipped; }

private:
    void writeHeader (std::int64_t frames);
    [[noreturn]] void failWriting (const std::string& reason) const;

    std::string path;                               // as the command line gave it, for messages
    std::unique_ptr<juce::TemporaryFile> temporary; // a file's, until it takes the file's name
    std::string finalPath;
    std::unique_ptr<juce::OutputStream> stream;
    bool canGoBack = true;
    WavFormat fmt;
    std::int64_t framesWritten = 0, announcedFrames = 0, clipped = 0;
};
} // namespace vimbrel::render
