#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace vimbrel::render
{
// Writes into a pipe or a character device (a terminal, /dev/null) as it is: opened for writing
// only, never created, truncated, removed or renamed, so it stays what it was. The framework's
// file stream opens for reading too, which a pipe's far end would see, and it seeks to the end.
class DescriptorOutputStream : public juce::OutputStream
{
public:
    explicit DescriptorOutputStream (const std::string& path);
    ~DescriptorOutputStream() override;

    // The reason the stream could not be opened or written, or empty while all went well.
    const std::string& failure() const { return reason; }

    // Whether the stream can go back to a place it has written (a pipe or a terminal cannot).
    bool canSeek() const { return seekable; }

    void flush() override {}
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;
    bool write (const void* data, size_t numBytes) override;

private:
    void fail();

    int descriptor = -1;
    bool seekable = false;
    juce::int64 position = 0;
    std::string reason;
};
} // namespace vimbrel::render
