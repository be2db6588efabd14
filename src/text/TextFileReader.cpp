#include "text/TextFileReader.h"

#include <cstring>

namespace kestrovan {

TextFileReader::TextFileReader(const std::string& filePath, ByteOrderMark byteOrderMark)
    : m_filePath(filePath), m_skipByteOrderMark(byteOrderMark == ByteOrderMark::Skip)
{
    // Only a regular file can be read to its end: a directory gives no lines, a pipe would block in open and a
    // device could give one endless line.
    if (m_stream.Open(m_filePath) != FileOpenOutcome::Opened) {
        return;
    }
    // A file counts as readable when it holds at least one byte, even if that is a lone line end.
    m_ok = m_stream.peek() != std::istream::traits_type::eof() && !m_stream.bad();
    if (!m_ok) {
        m_stream.close();
        return;
    }
    m_exhausted = false;
}

TextFileReader::~TextFileReader()
{
    Close();
}

bool TextFileReader::ReadRawLine()
{
    if (!std::getline(m_stream, m_currentLine)) {
        m_exhausted = true;
        m_currentLine.clear();
        return false;
    }
    ++m_lineNumber;
    if (m_lineNumber == 1 && m_skipByteOrderMark && m_currentLine.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        m_currentLine.erase(0, 3);
    }
    if (!m_currentLine.empty() && m_currentLine.back() == '\r') {
        m_currentLine.pop_back();
    }
    if (m_stream.eof()) {
        m_exhausted = true;
    }
    return true;
}

std::string TextFileReader::NextLine()
{
    while (!AtEnd()) {
        if (!ReadRawLine()) {
            return std::string();
        }
        if (m_currentLine.empty()) {
            continue;
        }
        if (m_currentLine.size() >= 2 && m_currentLine[0] == '/' && m_currentLine[1] == '/') {
            continue;
        }
        return m_currentLine;
    }
    return std::string();
}

bool TextFileReader::AtEnd() const
{
    return m_exhausted || !m_stream.is_open();
}

void TextFileReader::Close()
{
    if (m_stream.is_open()) {
        m_stream.close();
    }
    m_exhausted = true;
}

} // namespace kestrovan
