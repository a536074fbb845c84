// Reads any bytes as the WAV file a user hands the renderer. The reader must neither crash nor
// read outside what it was given: it refuses the file with a reason, or it gives the format it
// promises (mono or stereo, 16, 24 or 32-bit integer or 32-bit float, a sample rate) and exactly
// as many frames as it counted, integers within full scale.

#include "FuzzChecks.h"
#include "WavInput.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using vimbrel::fuzz::fail;
    using namespace vimbrel::render;

    std::unique_ptr<WavInput> input;
    try
    {
        input = std::make_unique<WavInput> (std::make_unique<juce::MemoryInputStream> (data, size, false), "input.wav");
    }
    catch (const FileError&)
    {
        return 0; // refused, with a reason
    }

    const auto& format = input->format();
    if (format.channels != 1 && format.channels != 2)
        fail ("a file was read with a channel count the renderer cannot play");
    if (format.isFloat ? format.bitsPerSample != 32
                       : format.bitsPerSample != 16 && format.bitsPerSample != 24 && format.bitsPerSample != 32)
        fail ("a file was read with a sample format the renderer does not write");
    if (! (format.sampleRate >= 1.0))
        fail ("a file was read without a sample rate");

    const auto frameBytes = (std::int64_t) (format.channels * format.bitsPerSample / 8);
    if (input->numFrames() < 0 || input->numFrames() * frameBytes > (std::int64_t) size)
        fail ("a file promised more frames than its bytes hold");

    constexpr int blockSize = 333;
    std::vector<std::vector<double>> channels ((size_t) format.channels, std::vector<double> (blockSize));
    std::int64_t frames = 0;
    for (;;)
    {
        const int count = input->read (channels, blockSize);
        if (count < 0 || count > blockSize)
            fail ("a read gave a count outside the block");
        if (count == 0)
            break;
        frames += count;

        if (! format.isFloat)
            for (const auto& channel : channels)
                for (int i = 0; i < count; ++i)
                    if (! (channel[(size_t) i] >= -1.0 && channel[(size_t) i] < 1.0))
                        fail ("an integer sample was read beyond full scale");
    }

    if (frames != input->numFrames())
        fail ("the frames read are not the frames counted");
    return 0;
}
