#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

#include "text/ByteChecksum.h"

namespace kestrovan {

/** What opening a file for reading found. */
enum class FileOpenOutcome
{
    Opened,
    Missing,    // nothing is at the path; a symlink that leads nowhere included
    Folder,     // a folder is at the path
    NotRegular, // a FIFO, a device or a socket: opening or reading it could block, or never end
    Denied,     // the user may not read it
    Failed      // it could not be opened for another reason
};

/**
 * A regular file open for reading. Every reader of outside files (templates, configuration files, points files)
 * opens through this one rule: anything but a regular file is refused before it is opened, the open itself does
 * not block (O_NONBLOCK, cleared once the file is open), and what was opened is looked at again, since the path
 * may name something else by then. So a FIFO put where a file was expected is refused at once instead of
 * waiting for a writer for ever.
 */
class RegularFile
{
public:
    RegularFile() = default;
    ~RegularFile() { Close(); }

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the UTF-8 path, a symlink followed; closes the file open before.
    FileOpenOutcome Open(const std::string& path);
    bool IsOpen() const;
    // Reads up to size bytes into data: the number read, 0 at the end of the file, -1 when the read failed.
    std::ptrdiff_t Read(char* data, std::size_t size) const;
    // The size the file had when it was opened.
    std::uint64_t Size() const { return m_size; }
    void Close();

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    std::uint64_t m_size = 0;
};

/** A regular file opened as RegularFile opens it, as a std::istream for readers written for one, with a checksum
 *  of every byte it has handed out. A read that fails sets the stream's badbit. */
class RegularFileStream : public std::istream
{
public:
    RegularFileStream();

    // Opens the UTF-8 path; the stream's state and checksum start afresh.
    FileOpenOutcome Open(const std::string& path);
    bool is_open() const { return m_buffer.file.IsOpen(); }
    void close()
    {
        m_buffer.file.Close();
        m_buffer.Reset();
    }
    // The checksum of every byte read from the file so far.
    std::uint64_t Checksum() const { return m_buffer.checksum.Value(); }

private:
    /** Reads straight into the caller's memory for large reads, through a buffer of its own for small ones. */
    class Buffer : public std::streambuf
    {
    public:
        RegularFile file;
        ByteChecksum checksum;

        // Forgets what is buffered and what was counted.
        void Reset()
        {
            setg(nullptr, nullptr, nullptr);
            checksum = ByteChecksum();
        }

    protected:
        int_type underflow() override;
        std::streamsize xsgetn(char* data, std::streamsize size) override;

    private:
        // Reads from the file, adding what it read to the checksum; throws when the read fails, which the stream
        // turns into its badbit.
        std::size_t Fill(char* data, std::size_t size);

        std::unique_ptr<char[]> m_get; // made at the first small read
    };

    Buffer m_buffer;
};

} // namespace kestrovan
