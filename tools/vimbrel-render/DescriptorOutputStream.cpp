/*
 * Writes bytes to an existing path through a POSIX descriptor opened write-only without O_CREAT,
 * retrying calls that a signal interrupts. The first error's text is kept in reason, and every
 * later write then fails. position counts the bytes written, and setPosition seeks only when the
 * descriptor allows it.
 */
#include "DescriptorOutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vimbrel::render
{
DescriptorOutputStream::DescriptorOutputStream (const std::string& path)
{
    do
        descriptor = open (path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);

    if (descriptor < 0)
        fail();
    else
        seekable = lseek (descriptor, 0, SEEK_CUR) >= 0;
}

DescriptorOutputStream::~DescriptorOutputStream()
{
    if (descriptor >= 0)
        close (descriptor);
}

void DescriptorOutputStream::fail()
{
    if (reason.empty())
        reason = std::strerror (errno);
}

bool DescriptorOutputStream::setPosition (juce::int64 newPosition)
{
    // Asking for the current position succeeds without seeking, even on a pipe.
    if (newPosition == position)
        return true;
    if (! seekable || lseek (descriptor, (off_t) newPosition, SEEK_SET) < 0)
    {
        fail();
        return false;
    }
    position = newPosition;
    return true;
}

bool DescriptorOutputStream::write (const void* data, size_t numBytes)
{
    if (descriptor < 0 || ! reason.empty())
        return false;

    auto* bytes = static_cast<const char*> (data);
    while (numBytes > 0)
    {
        const auto written = ::write (descriptor, bytes, numBytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A zero-byte write would loop forever, so it is reported as EIO.
            if (written == 0)
                errno = EIO;
            fail();
            return false;
        }
        bytes += written;
        numBytes -= (size_t) written;
        position += written;
    }
    return true;
}
} // namespace vimbrel::render
