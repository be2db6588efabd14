#include "template/ParsedTemplate.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "template/TemplateLineParser.h"

namespace kestrovan {

namespace {

// A buffer of the given size that is not zero-filled first.
std::shared_ptr<char> NewBuffer(std::size_t size)
{
    return std::shared_ptr<char>(new char[size == 0 ? 1 : size], std::default_delete<char[]>());
}

// Reads the whole regular file into one buffer of its own size. False when the file is not a regular file,
// cannot be read, or is empty.
bool ReadWholeFile(const std::string& filePath, std::shared_ptr<char>& text, std::size_t& size)
{
    const auto path = std::filesystem::u8path(filePath);
    // Only a regular file can be read to its end: a pipe would block and a device could be endless.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    const std::uintmax_t expected = std::filesystem::file_size(path, ec);
    if (!in.is_open() || ec || expected > std::numeric_limits<std::size_t>::max() / 2) {
        return false;
    }
    size = static_cast<std::size_t>(expected);
    text = NewBuffer(size);
    in.read(text.get(), static_cast<std::streamsize>(size));
    size = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
        return false;
    }
    // A file that grew since its size was taken (or that tells no size) is read on to its end.
    std::string rest;
    if (!in.eof()) {
        rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return false;
        }
    }
    if (!rest.empty()) {
        std::shared_ptr<char> whole = NewBuffer(size + rest.size());
        std::memcpy(whole.get(), text.get(), size);
        std::memcpy(whole.get() + size, rest.data(), rest.size());
        text = std::move(whole);
        size += rest.size();
    }
    return size > 0;
}

// Hands every meaningful line of the buffer to visit as (begin, end, line number), with the reader's rules: LF
// ends a line and a CR right before it is dropped, a zero byte ends a line's text, a UTF-8 byte order mark at
// the start is no part of the first line, and empty lines and lines starting with "//" are not meaningful.
// Lines are counted from 1 over every line. The buffer is searched for zero bytes once, not line by line.
template <typename Visit> void ForEachMeaningfulLine(const char* text, std::size_t size, Visit&& visit)
{
    std::size_t pos = size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    const auto findZero = [text, size](std::size_t from) {
        const void* zero = from < size ? std::memchr(text + from, 0, size - from) : nullptr;
        return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
    };
    std::size_t zero = findZero(pos);
    std::size_t lineNumber = 0;
    while (pos < size) {
        const void* newline = std::memchr(text + pos, '\n', size - pos);
        const std::size_t lineEnd =
            newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - text) : size;
        std::size_t end = lineEnd;
        if (end > pos && text[end - 1] == '\r') {
            --end;
        }
        if (zero < end) {
            end = zero;
        }
        if (zero < lineEnd) {
            zero = findZero(lineEnd);
        }
        ++lineNumber;
        if (end > pos && !(end - pos >= 2 && text[pos] == '/' && text[pos + 1] == '/')) {
            visit(pos, end, lineNumber);
        }
        pos = lineEnd + 1;
    }
}

} // namespace

ParsedTemplate ParsedTemplate::Read(const std::string& path, Keep keep)
{
    ParsedTemplate parsed;
    parsed.m_keep = keep;
    if (!ReadWholeFile(path, parsed.m_text, parsed.m_size)) {
        parsed.m_text.reset();
        parsed.m_size = 0;
        return parsed;
    }
    parsed.m_readable = true;
    LineScan scan;
    const char* text = parsed.m_text.get();
    bool fits = true;
    ForEachMeaningfulLine(text, parsed.m_size, [&](std::size_t begin, std::size_t end, std::size_t lineNumber) {
        ++parsed.m_records;
        ScanTemplateLineFast(std::string_view(text + begin, end - begin), scan);
        parsed.m_box.Add(scan);
        parsed.m_report.Add(scan, lineNumber);
        for (const LineSpan& span : scan.spans) {
            fits = fits && span.end - span.begin <= std::numeric_limits<std::uint32_t>::max();
        }
        parsed.AddSpans(begin, scan);
    });
    // A span of 4 GiB and more (blanks inside a position) has no room in a span record: such a file is refused
    // rather than copied wrongly.
    if (!fits) {
        return ParsedTemplate();
    }
    parsed.m_box.Center(parsed.m_centerX, parsed.m_centerY);
    return parsed;
}

void ParsedTemplate::AddSpans(std::uint64_t lineBegin, const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        if (m_keep == Keep::Nothing || (span.kind != LineSpan::Kind::Position && m_keep != Keep::Everything)) {
            continue;
        }
        if ((m_spanCount & (kBlockSize - 1)) == 0) {
            m_blocks.emplace_back(new Span[kBlockSize]);
        }
        Span& kept = m_blocks.back()[m_spanCount & (kBlockSize - 1)];
        kept.begin = lineBegin + span.begin;
        kept.length = static_cast<std::uint32_t>(span.end - span.begin);
        kept.first = span.first;
        kept.second = span.second;
        kept.kind = span.kind;
        ++m_spanCount;
    }
}

void ParsedTemplate::ForEachPosition(const std::function<void(float x, float y)>& visit) const
{
    for (std::size_t i = 0; i < m_spanCount; ++i) {
        const Span& span = SpanAt(i);
        if (span.kind == LineSpan::Kind::Position) {
            visit(span.first, span.second);
        }
    }
}

void ParsedTemplate::ForEachLine(
    const std::function<void(std::string_view text, const std::vector<LineSpan>& spans)>& visit) const
{
    const char* text = m_text.get();
    std::vector<LineSpan> spans;
    std::size_t next = 0;
    ForEachMeaningfulLine(text, m_size, [&](std::size_t begin, std::size_t end, std::size_t /*lineNumber*/) {
        spans.clear();
        for (; next < m_spanCount && SpanAt(next).begin < end; ++next) {
            const Span& kept = SpanAt(next);
            LineSpan span;
            span.begin = static_cast<std::size_t>(kept.begin - begin);
            span.end = span.begin + kept.length;
            span.kind = kept.kind;
            span.first = kept.first;
            span.second = kept.second;
            spans.push_back(span);
        }
        visit(std::string_view(text + begin, end - begin), spans);
    });
}

} // namespace kestrovan
