#pragma once

#include <fstream>
#include <string>

namespace kestrovan {

/** Line-by-line reader that hands out only meaningful lines: empty lines and lines starting with "//" are skipped. */
class TextFileReader
{
public:
    // Path is UTF-8. The file is probed at once; IsOk tells whether it opened and is not empty.
    explicit TextFileReader(const std::string& filePath);
    ~TextFileReader();

    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOk() const { return m_ok; }
    // The next meaningful line, or empty text once no line is left.
    std::string NextLine();
    // True once a read met the end of the file, a read failed, or the file is not open.
    bool AtEnd() const;
    void Close();

private:
    bool ReadRawLine();

    std::string m_currentLine;
    bool m_ok = false;
    std::string m_filePath;
    std::ifstream m_stream;
    bool m_exhausted = true;
};

} // namespace kestrovan
