/*
 * Reads the audio of a mono or stereo PCM or float WAV file as doubles from -1 to 1. The
 * constructor opens the file and walks its chunks once with readLayout, which finds the format and
 * the byte where the samples start. After that, read hands out consecutive blocks, seeking to the
 * next unread frame on each call. Every unsupported, damaged or unreadable file ends in a
 * FileError that names the file.
 */
#include "WavInput.h"

#include <cstring>
#include <filesystem>

namespace vimbrel::render
{
namespace
{
// Format tags of the fmt chunk. An extensible file carries its real tag at the start of its
// sub-format.
constexpr int pcmFormat = 1, floatFormat = 3, extensibleFormat = 0xfffe;

bool isChunk (const char* header, const char* name) { return std::memcmp (header, name, 4) == 0; }

struct AudioData
{
    // frames counts whole frames in the data chunk; start is the stream offset of its first sample
    // byte.
    std::int64_t frames, start;
};

// The format and the audio data of a WAV file, from its first fmt and data chunks, in any order
// among other chunks. The RIFF size is trusted only as far as every reader trusts it: audio data
// that starts beyond it is no part of the file for them.
AudioData readLayout (juce::InputStream& in, const std::string& path, WavFormat& fmt)
{
    const std::string notWav = "'" + path + "' is not a WAV file";

    char header[12];
    if (in.read (header, 12) != 12 || ! isChunk (header, "RIFF") || ! isChunk (header + 8, "WAVE"))
        throw FileError (notWav);
    // riffEnd is where the RIFF chunk ends: its 8-byte header plus the size it states, read
    // unsigned so a size of 2^31 or more stays positive.
    const std::int64_t riffEnd = 8 + (std::int64_t) (std::uint32_t) juce::ByteOrder::littleEndianInt (header + 4);

    bool haveFormat = false;
    int formatTag = 0;

    for (;;)
    {
        char chunk[8];
        // The stream ended before a data chunk; once a format has been found, this is a WAV with
        // no audio.
        if (in.read (chunk, 8) != 8)
            throw FileError (haveFormat ? "'" + path + "' has no audio data" : notWav + " (no format chunk)");

        const auto size = (std::uint32_t) juce::ByteOrder::littleEndianInt (chunk + 4);

        if (isChunk (chunk, "fmt ") && ! haveFormat)
        {
            // The 16 bytes read below are the minimum, and 1024 is the size of the buffer f, so a
            // larger chunk is refused instead of overrunning it.
            if (size < 16 || size > 1024)
                throw FileError (notWav + " (damaged format chunk)");

            char f[1024];
            if (in.read (f, (int) size) != (int) size)
                throw FileError (notWav + " (damaged format chunk)");

            formatTag = juce::ByteOrder::littleEndianShort (f);
            fmt.channels = juce::ByteOrder::littleEndianShort (f + 2);
            fmt.sampleRate = (double) juce::ByteOrder::littleEndianInt (f + 4);
            fmt.bitsPerSample = juce::ByteOrder::littleEndianShort (f + 14);

            // A size of 26 or more guarantees that the bytes at offset 24 were read into f.
            if (formatTag == extensibleFormat && size >= 26)
                formatTag = juce::ByteOrder::littleEndianShort (f + 24); // the sub-format's first two bytes

            haveFormat = true;
        }
        else if (isChunk (chunk, "data"))
        {
            if (! haveFormat)
                throw FileError (notWav + " (audio data before the format chunk)");

            const std::string unsupported = "'" + path + "' is unsupported: ";
            fmt.isFloat = formatTag == floatFormat;

            if (formatTag != pcmFormat && formatTag != floatFormat)
                throw FileError (unsupported + "compressed WAV (format " + std::to_string (formatTag) + ")");
            if (fmt.channels != 1 && fmt.channels != 2)
                throw FileError (unsupported + std::to_string (fmt.channels) + " channels (mono or stereo only)");
            if (fmt.isFloat ? fmt.bitsPerSample != 32
                            : (fmt.bitsPerSample != 16 && fmt.bitsPerSample != 24 && fmt.bitsPerSample != 32))
                throw FileError (unsupported + std::to_string (fmt.bitsPerSample) + "-bit " +
                                 (fmt.isFloat ? "float" : "integer") + " samples");
            if (! (fmt.sampleRate >= 1.0))
                throw FileError (unsupported + "a sample rate of 0");
            // A file cut short is refused here, before any audio is handed out, rather than in the
            // middle of a render.
            if (in.getPosition() + size > in.getTotalLength())
                throw FileError ("'" + path + "' is truncated: its audio data ends early");
            // getPosition() - 8 is where the data chunk's header began. If that lies at or beyond
            // riffEnd, readers that trust the RIFF size would not find this chunk.
            if (in.getPosition() - 8 >= riffEnd)
                throw FileError ("'" + path + "' is damaged: its chunks do not agree on where the audio is");

            // Dividing by the frame size drops a trailing partial frame. For 16-bit stereo the
            // frame size is 2 * 16 / 8 = 4 bytes, so both 1000 and 1002 bytes give 250 frames.
            return { size / (std::uint32_t) (fmt.channels * fmt.bitsPerSample / 8), in.getPosition() };
        }
        else
        {
            // Chunks are padded to an even length, so a 7-byte chunk skips 8 bytes. A second fmt
            // chunk also lands here and is skipped.
            in.setPosition (in.getPosition() + size + (size & 1));
        }
    }
}
} // namespace

WavInput::WavInput (const std::string& path) : WavInput (open (path), path) {}

std::unique_ptr<juce::InputStream> WavInput::open (const std::string& path)
{
    std::error_code error;
    // The error_code overloads keep a failed query from throwing; it then reads as false, so an
    // unreadable path is reported as missing.
    if (std::filesystem::is_directory (path, error))
        throw FileError ("cannot read '" + path + "': it is a folder");
    if (! std::filesystem::exists (path, error))
        throw FileError ("cannot read '" + path + "': no such file");
    if (! std::filesystem::is_regular_file (path, error))
        throw FileError ("cannot read '" + path + "': not a file (a pipe or a device)");

    // A relative path resolves against the working directory, and the name is taken as UTF-8.
    auto stream = std::make_unique<juce::FileInputStream> (
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    if (! stream->openedOk())
        throw FileError ("cannot read '" + path + "': permission denied or unreadable");
    return stream;
}

// Parses the layout at once, so a WavInput that exists has a checked format, a frame count and a
// data start.
WavInput::WavInput (std::unique_ptr<juce::InputStream> input, const std::string& fileName)
    : stream (std::move (input)), name (fileName)
{
    const auto data = readLayout (*stream, name, fmt);
    frames = data.frames;
    dataStart = data.start;
}

int WavInput::read (std::vector<std::vector<double>>& channels, int numFrames)
{
    // Never reads past the data chunk. Once it is exhausted, count is 0 and read returns 0, and
    // the caller fills the rest of the block with silence.
    const int count = (int) std::min<std::int64_t> (numFrames, frames - framesRead);
    const int sampleBytes = fmt.bitsPerSample / 8, frameBytes = fmt.channels * sampleBytes;
    bytes.resize ((size_t) std::max (count * frameBytes, 1));
    // The seek goes to the next unread frame on every call, computed from framesRead rather than
    // from where the stream happens to be.
    if (count > 0 && (! stream->setPosition (dataStart + framesRead * frameBytes) ||
                      stream->read (bytes.data(), count * frameBytes) != count * frameBytes))
        throw FileError ("cannot read '" + name + "': it ended while being read");

    // Integers are left-aligned in 32 bits and scaled to -1..1, floats taken as their bits. The
    // renderer decodes the samples itself: the framework's reader also parses what the file
    // says of its speakers and markers, which the render never uses.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < fmt.channels; ++c)
        {
            const auto* sample =
                reinterpret_cast<const unsigned char*> (bytes.data()) + i * frameBytes + c * sampleBytes;
            std::uint32_t word = 0;
            // Each byte goes into the top of a 32-bit word, lowest byte first. For 24-bit samples,
            // bytes 0, 1 and 2 shift by 8, 16 and 24, so the sign bit lands in bit 31. A 16-bit
            // 0x8000 becomes 0x80000000.
            for (int b = 0; b < sampleBytes; ++b)
                word |= (std::uint32_t) sample[b] << (8 * (4 - sampleBytes + b));

            float f;
            std::memcpy (&f, &word, 4);
            // Dividing by 2^31 maps the most negative code to exactly -1. The largest code lands
            // just under 1: 16-bit 0x7FFF gives about 0.99997.
            channels[(size_t) c][(size_t) i] = fmt.isFloat ? (double) f : (double) (std::int32_t) word / 2147483648.0;
        }

    framesRead += count;
    return count;
}
} // namespace vimbrel::render
