#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "template/LineEndFinder.h"
#include "template/LookAlikeChoice.h"
#include "text/RegularFile.h"

namespace kestrovan {

/** How a reading of a template gets its memory and what it is told as it goes; tests pass their own. */
struct TemplateReadOptions
{
    // Makes the buffer the template goes through, and a larger one for a line longer than it; it may throw
    // std::bad_alloc. Empty: plain new.
    std::function<std::shared_ptr<char>(std::size_t size)> allocate;
    // Called after each piece the reading takes from the file.
    std::function<void()> afterPiece;
    // Which arrays that look like positions move with the base.
    LookAlikeChoice lookAlikes;
};

/**
 * A template file read a piece at a time through one buffer that is used again and again, handed out line by line
 * with the reader's rules: LF ends a line and a CR right before it is dropped, a zero byte is text like any other, a
 * UTF-8 byte order mark is no part of the first line, and empty lines and lines starting with "//" are not
 * meaningful. Only whole lines are handed out; a line longer than the buffer makes it grow. The buffer's pages are
 * touched once, however large the file, which is what makes a reading cost little more than the file's bytes.
 */
class LineStream
{
public:
    static constexpr std::size_t kPieceSize = std::size_t(1) << 20;

    explicit LineStream(const TemplateReadOptions& options) : m_options(options) {}

    // Opens the UTF-8 path; false when it is not a regular file (a pipe would block and a device could be endless)
    // or cannot be opened. Opening never blocks (see RegularFile).
    bool Open(const std::string& filePath) { return m_in.Open(filePath) == FileOpenOutcome::Opened; }

    // Hands every line to visit(text, begin, end, next, lineNumber, meaningful): its text is [begin, end) of text,
    // next is just past its LF (or the end of the file's bytes), and lines count from 1. The bytes are the buffer's
    // only until visit returns. False when a read fails.
    template <typename Visit> bool ForEachLine(Visit&& visit)
    {
        Grow(kPieceSize);
        std::size_t held = 0; // the start of a line carried over from the piece before
        std::size_t lineNumber = 0;
        bool first = true;
        for (;;) {
            if (held == m_capacity) {
                Grow(m_capacity * 2);
            }
            char* text = m_buffer.get();
            m_in.read(text + held, static_cast<std::streamsize>(m_capacity - held));
            const auto got = static_cast<std::size_t>(m_in.gcount());
            if (m_in.bad() || (got == 0 && !m_in.eof())) {
                return false;
            }
            m_bytes += got;
            if (m_options.afterPiece) {
                m_options.afterPiece();
            }
            const std::size_t filled = held + got;
            // The first read fills the buffer unless the file ends first, so a byte order mark is whole in it.
            const std::size_t start = first ? TextStart(text, filled) : 0;
            first = false;
            if (m_in.eof()) {
                VisitLines(text, start, filled, lineNumber, visit);
                return true;
            }
            // Only whole lines are handed out now; the rest waits for the next piece. The part carried over holds no
            // LF, so only the bytes just read are searched.
            const std::size_t searchFrom = std::max(start, held);
            std::size_t whole = filled;
            while (whole > searchFrom && text[whole - 1] != '\n') {
                --whole;
            }
            if (whole == searchFrom) {
                held = filled - start;
                std::memmove(text, text + start, held);
                continue;
            }
            VisitLines(text, start, whole, lineNumber, visit);
            held = filled - whole;
            std::memmove(text, text + whole, held);
        }
    }

    // The bytes read from the file so far, a byte order mark included.
    std::uint64_t BytesRead() const { return m_bytes; }
    // A checksum of those bytes, taken as they were read.
    std::uint64_t Checksum() const { return m_in.Checksum(); }

private:
    // Where the text starts: past a UTF-8 byte order mark.
    static std::size_t TextStart(const char* text, std::size_t size)
    {
        return size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    }

    // The lines of [start, size) of the buffer.
    template <typename Visit>
    static void VisitLines(const char* text, std::size_t start, std::size_t size, std::size_t& lineNumber, Visit& visit)
    {
        std::size_t pos = start;
        LineEndFinder lineEnds(text, size);
        while (pos < size) {
            const std::size_t lineEnd = lineEnds.Next(pos);
            std::size_t end = lineEnd;
            if (end > pos && text[end - 1] == '\r') {
                --end;
            }
            ++lineNumber;
            const std::size_t next = lineEnd < size ? lineEnd + 1 : size;
            visit(text, pos, end, next, lineNumber,
                  end > pos && !(end - pos >= 2 && text[pos] == '/' && text[pos + 1] == '/'));
            pos = next;
        }
    }

    // Makes the buffer hold at least size bytes, keeping what it holds.
    void Grow(std::size_t size)
    {
        if (size <= m_capacity) {
            return;
        }
        std::shared_ptr<char> larger = m_options.allocate
                                           ? m_options.allocate(size)
                                           : std::shared_ptr<char>(new char[size], std::default_delete<char[]>());
        if (m_capacity > 0) {
            std::memcpy(larger.get(), m_buffer.get(), m_capacity);
        }
        m_buffer = std::move(larger);
        m_capacity = size;
    }

    const TemplateReadOptions& m_options;
    RegularFileStream m_in;
    std::shared_ptr<char> m_buffer;
    std::size_t m_capacity = 0;
    std::uint64_t m_bytes = 0;
};

} // namespace kestrovan
