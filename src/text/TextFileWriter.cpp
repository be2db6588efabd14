#include "text/TextFileWriter.h"

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "text/FileSystem.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace kestrovan {

namespace {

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
} // namespace

TextFileWriter::TextFileWriter(const std::string& filePath, Mode mode)
    : TextFileWriter(filePath, mode, FileSystem::Real())
{}

TextFileWriter::TextFileWriter(const std::string& filePath, Mode mode, const FileSystem& files)
    : m_files(&files), m_filePath(filePath)
{
    errno = 0;
    m_file = OpenFile(m_filePath, mode);
    if (m_file == nullptr) {
        m_alreadyExisted = mode == Mode::CreateNew && errno == EEXIST;
        Fail();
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
    errno = 0;
    if (!m_files->Write(m_file, data, size)) {
        Fail();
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
    if (m_file != nullptr) {
        // A full disk often shows only here, when the last buffered bytes go out or the system allocates them.
        errno = 0;
        if (std::fflush(m_file) != 0) {
            Fail();
        }
        errno = 0;
        if (m_ok && !m_files->Sync(m_file)) {
            Fail();
        }
        errno = 0;
        if (std::fclose(m_file) != 0) {
            Fail();
        }
        m_file = nullptr;
    }
    return m_ok;
}

void TextFileWriter::Fail()
{
    if (m_error == 0) {
        m_error = errno != 0 ? errno : EIO;
    }
    m_ok = false;
}

} // namespace kestrovan
