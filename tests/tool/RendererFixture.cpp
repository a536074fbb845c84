// The renderer tests' shared helpers: running the built renderer, and writing and reading WAV
// files of every layout.
#include "RendererFixture.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace vimbrel::rendertest
{
const juce::File& rendererProgram()
{
    static const juce::File program (VIMBREL_RENDER_TOOL);
    return program;
}

Run runRenderer (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command { rendererProgram().getFullPathName() };
    command.addArray (arguments);
    EXPECT_TRUE (process.start (command));
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { (int) process.getExitCode(), output };
}

juce::StringArray joined (juce::StringArray first, const juce::StringArray& then)
{
    first.addArray (then);
    return first;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

// A short phrase: a few decaying tones and a click, different on the two channels.
juce::AudioBuffer<float> phrase (int channels, double rate, double seconds)
{
    juce::AudioBuffer<float> buffer (channels, (int) (rate * seconds));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const double t = i / rate, note = std::fmod (t, 0.25);
            buffer.setSample (c, i,
                              (float) (0.4 * std::exp (-note * 12.0) *
                                       std::sin (2.0 * juce::MathConstants<double>::pi *
                                                 (220.0 + 110.0 * c + 440.0 * (int) (t / 0.25)) * t)));
        }
    return buffer;
}

// A WAV file as the framework writes it (a padding chunk before the format): 8, 16 or 24-bit
// integer samples, or 32-bit float.
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    file.deleteFile();
    auto stream = file.createOutputStream();
    ASSERT_NE (stream, nullptr);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
}

// The pieces of the WAV files the framework does not write: 32-bit integer samples, the
// extensible format, damaged and unusual layouts.
juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& body, juce::int64 declaredSize)
{
    juce::MemoryOutputStream out;
    out.write (id, 4);
    out.writeInt ((int) (declaredSize >= 0 ? declaredSize : (juce::int64) body.getSize()));
    out << body;
    if (body.getSize() % 2 == 1)
        out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock formatBody (int tag, int channels, int rate, int bits)
{
    juce::MemoryOutputStream out;
    out.writeShort ((short) tag);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * channels * bits / 8);
    out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
    return out.getMemoryBlock();
}

// The 40-byte format of WAVE_FORMAT_EXTENSIBLE, with the sub-format GUID of PCM (1) or float (3).
juce::MemoryBlock extensibleBody (int subFormat, int channels, int rate, int bits)
{
    juce::MemoryOutputStream out;
    out << formatBody (0xfffe, channels, rate, bits);
    out.writeShort (22);
    out.writeShort ((short) bits);
    out.writeInt (channels == 1 ? 4 : 3);
    const unsigned char guidTail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
    out.writeShort ((short) subFormat);
    out.write (guidTail, sizeof (guidTail));
    return out.getMemoryBlock();
}

// Interleaved little-endian samples: integers of 16, 24 or 32 bits, or 32-bit floats.
juce::MemoryBlock samples (const juce::AudioBuffer<float>& audio, int bits, bool isFloat)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int c = 0; c < audio.getNumChannels(); ++c)
        {
            const float x = audio.getSample (c, i);
            if (isFloat)
                out.writeFloat (x);
            else
            {
                const auto code = (juce::int64) std::lround (x * (std::ldexp (1.0, bits - 1) - 1.0));
                for (int b = 0; b < bits / 8; ++b)
                    out.writeByte ((char) (code >> (8 * b)));
            }
        }
    return out.getMemoryBlock();
}

void writeRiff (const juce::File& file, std::initializer_list<juce::MemoryBlock> chunks, const char* kind,
                juce::int64 declaredSize)
{
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);
    for (const auto& c : chunks)
        body << c;
    ASSERT_TRUE (
        file.replaceWithData (chunk (kind, body.getMemoryBlock(), declaredSize).getData(), body.getDataSize() + 8));
}

Decoded readWav (const juce::File& file)
{
    Decoded decoded;
    std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return decoded;

    const int channels = (int) reader->numChannels, frames = (int) reader->lengthInSamples;
    decoded.rate = reader->sampleRate;
    decoded.bits = (int) reader->bitsPerSample;
    decoded.isFloat = reader->usesFloatingPointData;
    decoded.audio.setSize (channels, frames);
    reader->read (&decoded.audio, 0, frames, 0, true, true);

    juce::AudioBuffer<int> raw (channels, frames);
    reader->read (raw.getArrayOfWritePointers(), channels, 0, frames, false);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            decoded.codes.push_back (raw.getSample (c, i));
    return decoded;
}

// Whether a file has the plain layout the renderer writes: for integer samples the 44-byte
// header, for float samples the format with its extension size (none) and the fact chunk with
// the number of frames, 58 bytes; then the samples.
bool isPlainWav (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || data.getSize() < 44)
        return false;

    juce::MemoryInputStream in (data, false);
    const auto text = [&] (int at) { return juce::String ((const char*) data.getData() + at, 4); };
    in.setPosition (4);
    const auto riffSize = (juce::uint32) in.readInt();
    in.setPosition (16);
    const int formatSize = in.readInt();
    const int tag = in.readShort(), channels = in.readShort();
    in.setPosition (34);
    const int bits = in.readShort();
    const bool isFloat = tag == 3;

    if (text (0) != "RIFF" || text (8) != "WAVE" || text (12) != "fmt " || formatSize != (isFloat ? 18 : 16) ||
        riffSize != data.getSize() - 8)
        return false;

    const int dataAt = isFloat ? 58 : 44;
    if (isFloat)
    {
        if (data.getSize() < 58)
            return false;
        in.setPosition (36);
        const int extensionSize = in.readShort();
        in.setPosition (42);
        const int factSize = in.readInt(), frames = in.readInt();
        const auto dataBytes = data.getSize() - 58;
        if (extensionSize != 0 || text (38) != "fact" || factSize != 4 || bits != 32 ||
            (size_t) frames * (size_t) channels * 4 != dataBytes)
            return false;
    }

    in.setPosition (dataAt - 4);
    const auto dataSize = (juce::uint32) in.readInt();
    return text (dataAt - 8) == "data" && data.getSize() == (size_t) dataAt + dataSize;
}
} // namespace vimbrel::rendertest
