#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kestrovan {

class FileSystem;

/** Writes a text file line by line; every line ends in CR LF on every platform. Every file the program writes is
 *  one the user keeps, so closing it also puts its data on the disk. */
class TextFileWriter
{
public:
    enum class Mode
    {
        Replace,  // create the file, or empty an existing one
        CreateNew // create the file only if no file of that name exists
    };

    // Path is UTF-8. A file that cannot be opened gives a writer whose writes are dropped and whose IsOk is false.
    // The writes and the sync go through files, which must outlive the writer.
    explicit TextFileWriter(const std::string& filePath, Mode mode = Mode::Replace);
    TextFileWriter(const std::string& filePath, Mode mode, const FileSystem& files);
    ~TextFileWriter();

    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Writes the text and a line end. A LF inside the text is stored as CR LF.
    void WriteLine(std::string text);
    // Writes text whose lines already end in CR LF, byte for byte; for large blocks of lines.
    void WriteEndedLines(std::string_view lines) { Put(lines.data(), lines.size()); }
    // Flushes, makes the system put the data on the disk and closes, so that a crash right after cannot leave the
    // file empty or short; false when the open, a write, the sync or the close failed.
    bool Close();
    // False after a failed open or write.
    bool IsOk() const { return m_ok; }
    // True when the open failed because CreateNew found an existing file.
    bool AlreadyExisted() const { return m_alreadyExisted; }
    // The errno of the first step that failed (the open, a write, the flush, the sync or the close), or 0.
    int Error() const { return m_error; }
    const std::string& FilePath() const { return m_filePath; }

private:
    void Put(const char* data, std::size_t size);
    // Marks the writer failed, keeping the errno of the first failure (EIO when the step set none).
    void Fail();

    const FileSystem* m_files;
    std::string m_filePath;
    std::FILE* m_file = nullptr;
    bool m_ok = false;
    bool m_alreadyExisted = false;
    int m_error = 0;
    long long m_written = 0;
};

} // namespace kestrovan
