/*
 * Turns blocks of per-channel doubles into WAV bytes and sends them to a regular file, a pipe or a
 * device. The constructor chooses the stream and writes a first header: a regular file goes to a
 * temporary file, and anything else goes to a descriptor stream. write converts each block and
 * appends it, counting integer samples that clip. finish comes last: where the stream can seek, it
 * rewrites the header with the frames written; otherwise it checks that the announced count was
 * met, and for a file it then renames the temporary file onto the target.
 */
#include "WavOutput.h"

#include "DescriptorOutputStream.h"
#include "RenderOptions.h"

#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace vimbrel::render
{
namespace
{
// Bytes per interleaved frame: stereo 24-bit gives 2 * 24 / 8 = 6.
int frameBytesOf (const WavFormat& format) { return format.channels * format.bitsPerSample / 8; }

// What the RIFF size counts besides the samples: the header after the RIFF size field.
std::uint32_t headerBytesAfterRiffSize (const WavFormat& format) { return format.isFloat ? 50 : 36; }
} // namespace

WavOutput::WavOutput (const OutputTarget& target, const std::string& shownPath, const WavFormat& format,
                      std::int64_t mostFrames, std::optional<std::int64_t> exactFrames)
    : path (shownPath), finalPath (target.path), fmt (format)
{
    // The multiplication is done in 64 bits so that it cannot wrap. The RIFF size, which is header
    // plus data, must fit in 32 bits with the 8 leading bytes on top. For stereo float that allows
    // (0xffffffff - 50 - 8) / 8 = 536,870,904 frames.
    const std::uint64_t dataBytes = (std::uint64_t) mostFrames * (std::uint64_t) frameBytesOf (fmt);
    if (dataBytes > 0xffffffffull - headerBytesAfterRiffSize (fmt) - 8)
        throw FileError ("the output would exceed the 4 GB a WAV file can hold");

    // The header, which gives the length, comes before the samples.
    const auto needsTheLength = [&] { return UsageError ("cannot stream into '" + path + "' without --tail"); };

    if (target.kind == OutputTarget::Kind::file)
    {
        std::error_code error;
        const auto absolute = std::filesystem::absolute (finalPath, error);
        // The temporary file is built from the absolute target so that it sits beside it and the
        // final rename stays in one folder. An error from absolute() is reported together with the
        // open failure below.
        temporary = std::make_unique<juce::TemporaryFile> (juce::File (juce::String::fromUTF8 (absolute.c_str())));
        auto fileStream = std::make_unique<juce::FileOutputStream> (temporary->getFile());
        if (error || ! fileStream->openedOk())
            throw FileError ("cannot write '" + path + "': the folder does not exist or is not writable");
        stream = std::move (fileStream);
    }
    else
    {
        // Opening a pipe waits for its reader: a render that cannot stream into it stops first.
        if (target.kind == OutputTarget::Kind::pipe && ! exactFrames)
            throw needsTheLength();

        auto descriptorStream = std::make_unique<DescriptorOutputStream> (finalPath);
        if (! descriptorStream->failure().empty())
            throw FileError ("cannot write '" + path + "': " + descriptorStream->failure());
        // A stream that cannot seek gets its one and only header now, so the exact length must be
        // known here.
        canGoBack = descriptorStream->canSeek();
        if (! canGoBack && ! exactFrames)
            throw needsTheLength();
        stream = std::move (descriptorStream);
    }

    // A seekable stream starts with a zero-length header that finish overwrites. Any other stream
    // announces exactFrames, and finish holds the written count to that number.
    announcedFrames = canGoBack ? 0 : *exactFrames;
    writeHeader (announcedFrames);
}

WavOutput::~WavOutput() = default;

void WavOutput::failWriting (const std::string& reason) const
{
    throw FileError ("cannot write '" + path + "': " + reason);
}

// The header for a number of frames: written first with none (or, where it cannot be written
// again, with those the render will have), then again at the end.
void WavOutput::writeHeader (std::int64_t frames)
{
    const int frameBytes = frameBytesOf (fmt);
    // Data chunk size: 1000 stereo 16-bit frames give 4000 bytes.
    const auto dataBytes = (std::uint32_t) (frames * frameBytes);

    juce::MemoryOutputStream header;
    header.write ("RIFF", 4);
    header.writeInt ((int) (headerBytesAfterRiffSize (fmt) + dataBytes));
    header.write ("WAVEfmt ", 8);
    // fmt chunk size 18 counts the extension-size field written for float. Format tag 3 is IEEE
    // float and 1 is PCM.
    header.writeInt (fmt.isFloat ? 18 : 16);
    header.writeShort (fmt.isFloat ? 3 : 1);
    header.writeShort ((short) fmt.channels);
    header.writeInt ((int) (std::uint32_t) fmt.sampleRate);
    // Byte rate: 48000 Hz with 6-byte frames gives 288000.
    header.writeInt ((int) (std::uint32_t) (fmt.sampleRate * frameBytes));
    header.writeShort ((short) frameBytes);
    header.writeShort ((short) fmt.bitsPerSample);
    if (fmt.isFloat)
    {
        header.writeShort (0); // no format extension
        header.write ("fact", 4);
        header.writeInt (4);
        header.writeInt ((int) (std::uint32_t) frames);
    }
    header.write ("data", 4);
    header.writeInt ((int) dataBytes);

    // The header is written at offset 0 and the position is then restored, so a rewrite during
    // finish leaves the stream at its end. On the first call the position is 0 and nothing is
    // restored.
    const auto end = stream->getPosition();
    if (! stream->setPosition (0) || ! stream->write (header.getData(), header.getDataSize()) ||
        (end > 0 && ! stream->setPosition (end)))
        failWriting ("it cannot be written from its start");
}

void WavOutput::write (const std::vector<std::vector<double>>& channels, int numFrames)
{
    // Full scale is 2^(bits-1); the top code is one step below +1.0.
    const double scale = std::ldexp (1.0, fmt.bitsPerSample - 1);

    juce::MemoryOutputStream bytes ((size_t) (numFrames * frameBytesOf (fmt)));
    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < fmt.channels; ++c)
        {
            const double value = channels[(size_t) c][(size_t) i];
            if (fmt.isFloat)
            {
                bytes.writeFloat ((float) value);
                continue;
            }

            // NaN becomes silence. For 16-bit the scale is 32768: 0.5 gives 16384, while 1.0 gives
            // 32768, which is counted as clipped and written as 32767.
            const double rounded = std::isnan (value) ? 0.0 : std::round (value * scale);
            if (rounded > scale - 1.0 || rounded < -scale)
                ++clipped;
            const auto code = (std::int64_t) std::clamp (rounded, -scale, scale - 1.0);
            // Little-endian, lowest byte first. A 24-bit -1 gives the bytes ff ff ff.
            for (int b = 0; b < fmt.bitsPerSample / 8; ++b)
                bytes.writeByte ((char) (code >> (8 * b)));
        }

    // A non-null temporary means the stream is a file stream; otherwise it is a descriptor stream,
    // which keeps its own reason.
    if (! stream->write (bytes.getData(), bytes.getDataSize()))
        failWriting (temporary != nullptr ? std::string ("the disk may be full")
                                          : static_cast<const DescriptorOutputStream&> (*stream).failure());
    framesWritten += numFrames;
}

void WavOutput::finish()
{
    if (canGoBack)
        writeHeader (framesWritten);
    else if (framesWritten != announcedFrames)
        failWriting ("its header announced " + std::to_string (announcedFrames) + " frames");
    stream->flush();

    // Descriptor targets are written in place, so there is nothing to rename.
    if (temporary == nullptr)
    {
        const auto& descriptorStream = static_cast<const DescriptorOutputStream&> (*stream);
        if (! descriptorStream.failure().empty())
            failWriting (descriptorStream.failure());
        stream.reset();
        return;
    }

    // The status is read before reset closes the file, and the file must be closed before the
    // rename.
    const bool written = static_cast<juce::FileOutputStream&> (*stream).getStatus().wasOk();
    stream.reset();
    if (! written)
        failWriting ("the disk may be full");

    // One step from the old file (or none) to the new one: the rename replaces a regular file
    // only, since the output's kind was checked before.
    const auto temporaryPath = temporary->getFile().getFullPathName().toStdString();
    // If this fails, the temporary file is left for juce::TemporaryFile to clean up, and the old
    // file keeps its name.
    if (std::rename (temporaryPath.c_str(), finalPath.c_str()) != 0)
        failWriting (std::string ("the finished file could not take its name: ") + std::strerror (errno));
}
} // namespace vimbrel::render
