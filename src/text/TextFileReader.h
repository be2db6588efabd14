#pragma once

#include <cstddef>
#include <string>

#include "text/RegularFile.h"

namespace kestrovan {

/** Line-by-line reader that hands out only meaningful lines: empty lines and lines starting with "//" are skipped. */
class TextFileReader
{
public:
    /** What to do with a UTF-8 byte order mark at the very start of the file. */
    enum class ByteOrderMark
    {
        Keep, // part of the first line
        Skip  // not part of any line
    };

    // Path is UTF-8. The file is probed at once; IsOk tells whether it opened and is not empty.
    explicit TextFileReader(const std::string& filePath, ByteOrderMark byteOrderMark = ByteOrderMark::Keep);
    ~TextFileReader();

    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOk() const { return m_ok; }
    // The next meaningful line, or empty text once no line is left.
    std::string NextLine();
    // The number of the line NextLine handed out last, counting every line of the file from 1.
    std::size_t LineNumber() const { return m_lineNumber; }
    // True once a read met the end of the file, a read failed, or the file is not open.
    bool AtEnd() const;
    void Close();

private:
    bool ReadRawLine();

    std::string m_currentLine;
    bool m_ok = false;
    std::string m_filePath;
    RegularFileStream m_stream;
    bool m_exhausted = true;
    bool m_skipByteOrderMark = false;
    std::size_t m_lineNumber = 0;
};

} // namespace kestrovan
