#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kestrovan {

/** Writes a text file line by line; every line ends in CR LF on every platform. */
class TextFileWriter
{
public:
    enum class Mode
    {
        Replace,  // create the file, or empty an existing one
        CreateNew // create the file only if no file of that name exists
    };

    // Path is UTF-8. A file that cannot be opened gives a writer whose writes are dropped and whose IsOk is false.
    explicit TextFileWriter(const std::string& filePath, Mode mode = Mode::Replace);
    ~TextFileWriter();

    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // Writes the text and a line end. A LF inside the text is stored as CR LF.
    void WriteLine(std::string text);
    // Writes text whose lines already end in CR LF, byte for byte; for large blocks of lines.
    void WriteEndedLines(std::string_view lines) { Put(lines.data(), lines.size()); }
    // Flushes and closes; false when the open, a write or the close failed.
    bool Close();
    // Like Close, but first makes the system put the data on the disk, so that a crash right after
    // cannot leave the file empty or short.
    bool CloseSynced();
    // False after a failed open or write.
    bool IsOk() const { return m_ok; }
    // True when the open failed because CreateNew found an existing file.
    bool AlreadyExisted() const { return m_alreadyExisted; }
    const std::string& FilePath() const { return m_filePath; }

    // Test hook: every writer created afterwards fails once it has taken this many bytes. Negative switches it off.
    static void FailAfterBytesForTesting(long long bytes);
    // Test hook: makes CloseSynced fail at the sync while set, as a full or failing disk would.
    static void FailSyncsForTesting(bool fail);

private:
    void Put(const char* data, std::size_t size);
    bool CloseFile(bool sync);

    std::string m_filePath;
    std::FILE* m_file = nullptr;
    bool m_ok = false;
    bool m_alreadyExisted = false;
    long long m_failAfter = -1;
    long long m_written = 0;
};

} // namespace kestrovan
