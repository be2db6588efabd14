#include "text/TextFileWriter.h"

#include <atomic>
#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace kestrovan {

namespace {
std::atomic<long long> g_failAfterBytes{-1};
std::atomic<bool> g_failSyncs{false};

#ifdef _WIN32
// The msvcrt that mingw links ignores fopen's "x" and empties an existing file; _O_EXCL is refused with EEXIST
// by every C runtime, for a directory as well.
std::FILE* CreateNewFile(const std::filesystem::path& path)
{
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        // The empty file is ours alone: it was created just now.
        const int error = errno;
        _close(fd);
        _wunlink(path.c_str());
        errno = error;
    }
    return file;
}
#endif

std::FILE* OpenFile(const std::string& filePath, TextFileWriter::Mode mode)
{
    const auto path = std::filesystem::u8path(filePath);
#ifdef _WIN32
    return mode == TextFileWriter::Mode::CreateNew ? CreateNewFile(path) : _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), mode == TextFileWriter::Mode::CreateNew ? "wbx" : "wb");
#endif
}

bool SyncToDisk(std::FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(fileno(file)) == 0;
#endif
}
} // namespace

void TextFileWriter::FailAfterBytesForTesting(long long bytes)
{
    g_failAfterBytes = bytes;
}

void TextFileWriter::FailSyncsForTesting(bool fail)
{
    g_failSyncs = fail;
}

TextFileWriter::TextFileWriter(const std::string& filePath, Mode mode)
    : m_filePath(filePath), m_failAfter(g_failAfterBytes.load())
{
    errno = 0;
    m_file = OpenFile(m_filePath, mode);
    if (m_file == nullptr) {
        m_alreadyExisted = mode == Mode::CreateNew && errno == EEXIST;
        return;
    }
    m_ok = true;
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
}

TextFileWriter::~TextFileWriter()
{
    Close();
}

void TextFileWriter::Put(const char* data, std::size_t size)
{
    if (!m_ok || size == 0) {
        return;
    }
    if (m_failAfter >= 0 && m_written + static_cast<long long>(size) > m_failAfter) {
        m_ok = false;
        return;
    }
    if (std::fwrite(data, 1, size, m_file) != size) {
        m_ok = false;
        return;
    }
    m_written += static_cast<long long>(size);
}

void TextFileWriter::WriteLine(std::string text)
{
    // Every LF inside the text becomes CR LF, and one CR LF ends the line; all of it goes out in one write.
    if (text.find('\n') == std::string::npos) {
        text += "\r\n";
        Put(text.data(), text.size());
        return;
    }
    std::string converted;
    std::size_t start = 0;
    for (auto lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
        converted.append(text, start, lf - start);
        converted += "\r\n";
        start = lf + 1;
    }
    converted.append(text, start, std::string::npos);
    converted += "\r\n";
    Put(converted.data(), converted.size());
}

bool TextFileWriter::Close()
{
    return CloseFile(false);
}

bool TextFileWriter::CloseSynced()
{
    return CloseFile(true);
}

bool TextFileWriter::CloseFile(bool sync)
{
    if (m_file != nullptr) {
        if (std::fflush(m_file) != 0) {
            m_ok = false;
        }
        if (sync && m_ok && (g_failSyncs || !SyncToDisk(m_file))) {
            m_ok = false;
        }
        if (std::fclose(m_file) != 0) {
            m_ok = false;
        }
        m_file = nullptr;
    }
    return m_ok;
}

} // namespace kestrovan
