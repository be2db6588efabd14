/*
 * Opens a path only if it names a regular file, reads it in bounded chunks, and offers the same
 * bytes as a std::istream with a running checksum. The system's handle and the size are stored
 * only after the last check has passed, so a refused open leaves the object closed with size 0. In
 * the stream, character and line reads reach underflow and block reads reach xsgetn; both get
 * their bytes through Fill, which also feeds the checksum. The checksum therefore follows file
 * order and may run ahead of the reader by what is still buffered.
 */
#include "text/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ios>
#include <limits>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrovan {

namespace {

constexpr std::size_t kSmallReadBuffer = std::size_t(1) << 16;

#ifdef _WIN32
// Names the system cannot accept count as Missing, and a file that another process holds locked
// counts as Denied.
FileOpenOutcome OutcomeOfError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
        return FileOpenOutcome::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileOpenOutcome::Denied;
    default:
        return FileOpenOutcome::Failed;
    }
}
#else
FileOpenOutcome OutcomeOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileOpenOutcome::Missing;
    case EACCES:
    case EPERM:
        return FileOpenOutcome::Denied;
    default:
        return FileOpenOutcome::Failed;
    }
}

// Open asks this twice, about the path and then about the descriptor; Opened here means only that
// the mode is that of a regular file.
FileOpenOutcome OutcomeOfMode(mode_t mode)
{
    if (S_ISREG(mode)) {
        return FileOpenOutcome::Opened;
    }
    return S_ISDIR(mode) ? FileOpenOutcome::Folder : FileOpenOutcome::NotRegular;
}
#endif

} // namespace

FileOpenOutcome RegularFile::Open(const std::string& path)
{
    // Closing first releases the earlier file and zeroes the size, whichever return below is
    // taken.
    Close();
    if (path.empty()) {
        return FileOpenOutcome::Missing;
    }
    const std::filesystem::path native = std::filesystem::u8path(path);
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return OutcomeOfError(GetLastError());
    }
    // CreateFileW without backup semantics refuses a folder with an access error, which would come
    // out as Denied instead of Folder.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileOpenOutcome::Folder;
    }
    const HANDLE handle =
        CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return OutcomeOfError(GetLastError());
    }
    // A device (CON, NUL, COM1) or a pipe is no file on a disk.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) {
        CloseHandle(handle);
        return FileOpenOutcome::NotRegular;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return FileOpenOutcome::Folder;
    }
    m_handle = handle;
    // The high half is widened before the shift: high 1 and low 5 give 4294967301.
    m_size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return FileOpenOutcome::Opened;
#else
    // Looked at before the open, so that nothing but a regular file is ever opened.
    struct stat found
    {};
    if (::stat(native.c_str(), &found) != 0) {
        return OutcomeOfError(errno);
    }
    if (OutcomeOfMode(found.st_mode) != FileOpenOutcome::Opened) {
        return OutcomeOfMode(found.st_mode);
    }
    // The path may name a FIFO by now: without O_NONBLOCK the open would wait for a writer.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return OutcomeOfError(errno);
    }
    struct stat opened
    {};
    // fstat describes the file behind the descriptor, whatever the path names by now.
    const FileOpenOutcome outcome = ::fstat(fd, &opened) != 0 ? FileOpenOutcome::Failed : OutcomeOfMode(opened.st_mode);
    const int flags = outcome == FileOpenOutcome::Opened ? ::fcntl(fd, F_GETFL) : -1;
    if (outcome != FileOpenOutcome::Opened || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        // A regular file whose flags could not be changed is Failed; otherwise the outcome already
        // found stands.
        return outcome == FileOpenOutcome::Opened ? FileOpenOutcome::Failed : outcome;
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(opened.st_size);
    return FileOpenOutcome::Opened;
#endif
}

bool RegularFile::IsOpen() const
{
#ifdef _WIN32
    return m_handle != nullptr;
#else
    return m_fd >= 0;
#endif
}

std::ptrdiff_t RegularFile::Read(char* data, std::size_t size) const
{
    if (!IsOpen()) {
        return -1;
    }
#ifdef _WIN32
    // The cap keeps the cast from losing bits: a size of 4 GiB would become 0 and the read would
    // look like the end of the file. A caller wanting more has to call again.
    const DWORD chunk = static_cast<DWORD>(size < (std::size_t(1) << 30) ? size : (std::size_t(1) << 30));
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(m_handle), data, chunk, &got, nullptr)) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
#else
    const std::size_t chunk = size < (std::size_t(1) << 30) ? size : (std::size_t(1) << 30);
    for (;;) {
        const ssize_t got = ::read(m_fd, data, chunk);
        // A signal that arrives before any byte was read is no failure, so the read is tried
        // again.
        if (got >= 0 || errno != EINTR) {
            return static_cast<std::ptrdiff_t>(got);
        }
    }
#endif
}

// May be called repeatedly: the member is put back to its closed value, so nothing is closed
// twice.
void RegularFile::Close()
{
#ifdef _WIN32
    if (m_handle != nullptr) {
        CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
#else
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
#endif
    m_size = 0;
}

// The base is constructed before m_buffer, so it starts with no buffer; setting it here also
// clears the badbit that a null buffer causes.
RegularFileStream::RegularFileStream() : std::istream(nullptr)
{
    rdbuf(&m_buffer);
}

FileOpenOutcome RegularFileStream::Open(const std::string& path)
{
    m_buffer.Reset();
    const FileOpenOutcome outcome = m_buffer.file.Open(path);
    // Drops the end or failure bits left by the previous file. They are cleared after a failed
    // open too, so the caller must go by the outcome.
    clear();
    return outcome;
}

std::size_t RegularFileStream::Buffer::Fill(char* data, std::size_t size)
{
    const std::ptrdiff_t got = file.Read(data, size);
    // Returning 0 here would pass a failed read off as the end of the file.
    if (got < 0) {
        throw std::ios_base::failure("the file could not be read");
    }
    checksum.Add(data, static_cast<std::size_t>(got));
    return static_cast<std::size_t>(got);
}

// Leaves the byte it returns unconsumed, as the streambuf contract asks; the buffer is refilled
// only once it is used up.
RegularFileStream::Buffer::int_type RegularFileStream::Buffer::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (!m_get) {
        m_get.reset(new char[kSmallReadBuffer]);
    }
    const std::size_t got = Fill(m_get.get(), kSmallReadBuffer);
    if (got == 0) {
        setg(nullptr, nullptr, nullptr);
        return traits_type::eof();
    }
    setg(m_get.get(), m_get.get(), m_get.get() + got);
    return traits_type::to_int_type(*gptr());
}

// Buffered bytes come first, since they precede the file's read position: with 10 buffered and 100
// asked for, 10 are copied and 90 are read from the file.
std::streamsize RegularFileStream::Buffer::xsgetn(char* data, std::streamsize size)
{
    std::streamsize done = 0;
    const std::streamsize buffered = egptr() - gptr();
    if (buffered > 0) {
        done = buffered < size ? buffered : size;
        std::memcpy(data, gptr(), static_cast<std::size_t>(done));
        // The cast to int fits, as at most 65536 bytes are ever buffered.
        gbump(static_cast<int>(done));
    }
    // The rest goes straight from the file into the caller's memory.
    while (done < size) {
        const std::size_t got = Fill(data + done, static_cast<std::size_t>(size - done));
        // A read may give fewer bytes than asked, so only 0 ends the loop; a result below size
        // means the file ended.
        if (got == 0) {
            break;
        }
        done += static_cast<std::streamsize>(got);
    }
    return done;
}

} // namespace kestrovan
