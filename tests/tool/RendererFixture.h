#pragma once

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <initializer_list>
#include <vector>

// What the renderer's tests share: running the built renderer in a scratch folder, and making
// and reading the WAV files it is given and writes.
namespace vimbrel::rendertest
{
const juce::File& rendererProgram();

struct Run
{
    int exitCode;
    juce::String output; // standard output and standard error together
};

Run runRenderer (const juce::StringArray& arguments);

juce::StringArray joined (juce::StringArray first, const juce::StringArray& then);
juce::MemoryBlock bytesOf (const juce::File& file);

// A scratch folder of its own for every test.
struct RendererTest : ::testing::Test
{
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File file (const char* name) const { return folder.getChildFile (name); }

    int filesIn() const { return folder.getNumberOfChildFiles (juce::File::findFiles); }
};

juce::AudioBuffer<float> phrase (int channels, double rate, double seconds);
void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits);

// The pieces of WAV files written byte by byte.
juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& body, juce::int64 declaredSize = -1);
juce::MemoryBlock formatBody (int tag, int channels, int rate, int bits);
juce::MemoryBlock extensibleBody (int subFormat, int channels, int rate, int bits);
juce::MemoryBlock samples (const juce::AudioBuffer<float>& audio, int bits, bool isFloat = false);
void writeRiff (const juce::File& file, std::initializer_list<juce::MemoryBlock> chunks, const char* kind = "RIFF",
                juce::int64 declaredSize = -1);

struct Decoded
{
    juce::AudioBuffer<float> audio;
    std::vector<int> codes; // interleaved: integers left-aligned in 32 bits, floats as their bits
    double rate = 0;
    int bits = 0;
    bool isFloat = false;
};

Decoded readWav (const juce::File& file);
bool isPlainWav (const juce::File& file);
} // namespace vimbrel::rendertest
