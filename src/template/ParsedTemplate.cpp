#include "template/ParsedTemplate.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>

#include "template/CoordinateText.h"
#include "template/LineEndFinder.h"
#include "template/LineTokens.h"
#include "text/FileOps.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

// A buffer of the given size that is not zero-filled first.
std::shared_ptr<char> NewBuffer(std::size_t size)
{
    return std::shared_ptr<char>(new char[size == 0 ? 1 : size], std::default_delete<char[]>());
}

// Reads the whole regular file into one buffer of its own size, a piece at a time. After each full piece,
// took(text, pieceBegin, filled) is handed the buffer, where the piece starts and how much is read, so the bytes can
// be worked on while they are still in the processor's caches. False when the file is not a regular file, cannot be
// read, or is empty.
template <typename Took>
bool ReadWholeFile(const std::string& filePath, std::shared_ptr<char>& text, std::size_t& size,
                   const TemplateReadOptions& options, Took&& took)
{
    const auto allocate = [&options](std::size_t bytes) {
        return options.allocate ? options.allocate(bytes) : NewBuffer(bytes);
    };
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
    text = allocate(size);
    std::size_t filled = 0;
    while (filled < size) {
        const std::size_t wanted = std::min(ParsedTemplate::kPieceSize, size - filled);
        in.read(text.get() + filled, static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::size_t>(in.gcount());
        filled += got;
        if (in.bad()) {
            return false;
        }
        if (got < wanted) {
            break; // the file shrank since its size was taken
        }
        took(text.get(), filled - got, filled);
        if (options.afterPiece) {
            options.afterPiece();
        }
    }
    size = filled;
    // A file that grew since its size was taken (or that tells no size) is read on to its end.
    std::string rest;
    if (!in.eof()) {
        rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return false;
        }
    }
    if (!rest.empty()) {
        std::shared_ptr<char> whole = allocate(size + rest.size());
        std::memcpy(whole.get(), text.get(), size);
        std::memcpy(whole.get() + size, rest.data(), rest.size());
        text = std::move(whole);
        size += rest.size();
    }
    return size > 0;
}

// Hands every line of the buffer to visit as (begin, end, next, line number, meaningful), with the reader's
// rules: LF ends a line and a CR right before it is dropped, a zero byte ends a line's text, and empty lines and
// lines starting with "//" are not meaningful. The text is [begin, end); next is just past the line's LF, or
// the end of the buffer. Lines are counted on from lineNumber, from 1 for a whole file. The buffer is searched
// for zero bytes once, not line by line.
template <typename Visit>
void ForEachLineOf(const char* text, std::size_t start, std::size_t size, std::size_t& lineNumber, Visit&& visit)
{
    const auto findZero = [text, size](std::size_t from) {
        const void* zero = from < size ? std::memchr(text + from, 0, size - from) : nullptr;
        return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
    };
    std::size_t pos = start;
    std::size_t zero = findZero(pos);
    LineEndFinder lineEnds(text, size);
    while (pos < size) {
        const std::size_t lineEnd = lineEnds.Next(pos);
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
        const std::size_t next = lineEnd < size ? lineEnd + 1 : size;
        visit(pos, end, next, lineNumber, end > pos && !(end - pos >= 2 && text[pos] == '/' && text[pos + 1] == '/'));
        pos = next;
    }
}

// Just past the last LF in [from, to), or from when there is none: how far the whole lines of a piece reach.
std::size_t PastLastLineEnd(const char* text, std::size_t from, std::size_t to)
{
    while (to > from && text[to - 1] != '\n') {
        --to;
    }
    return to;
}

// Where the text starts: past a UTF-8 byte order mark, which is no part of the first line.
std::size_t TextStart(const char* text, std::size_t size)
{
    return size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

} // namespace

ParsedTemplate ParsedTemplate::Refused(Keep keep, std::string reason)
{
    ParsedTemplate refused;
    refused.m_keep = keep;
    refused.m_failureReason = std::move(reason);
    return refused;
}

ParsedTemplate ParsedTemplate::Read(const std::string& path, Keep keep, const TemplateReadOptions& options)
{
    // An editor may be saving the file while it is read: a reading during which its size or time changed is not
    // used. One more reading is tried, since most saves are over by then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const FileStamp before = ReadFileStamp(path);
        ParsedTemplate parsed;
        try {
            parsed = ReadOnce(path, keep, options);
        } catch (const std::bad_alloc&) {
            return Refused(keep, path + ": is too large for the memory there is");
        }
        if (ReadFileStamp(path) == before) {
            return parsed;
        }
    }
    return Refused(keep, path + ": changed while it was read");
}

ParsedTemplate ParsedTemplate::ReadOnce(const std::string& path, Keep keep, const TemplateReadOptions& options)
{
    if (keep == Keep::Nothing) {
        return ReadCountingOnly(path, options);
    }
    ParsedTemplate parsed;
    parsed.m_keep = keep;
    LineScanner scanner;
    LineScan scan;
    bool fits = true;
    bool started = false;
    bool dropping = false;    // a run of lines that are not meaningful is open
    std::size_t parsedTo = 0; // lines before this offset are parsed
    std::size_t lineNumber = 0;
    // Parses the whole lines from parsedTo up to end, which is just past an LF or the end of the file.
    const auto parseLines = [&](const char* text, std::size_t end) {
        if (!started) {
            parsedTo = TextStart(text, end);
            parsed.m_start = parsedTo;
            started = true;
        }
        ForEachLineOf(
            text, parsedTo, end, lineNumber,
            [&](std::size_t begin, std::size_t lineEnd, std::size_t next, std::size_t number, bool meaningful) {
                if (!meaningful) {
                    scanner.PassOver(std::string_view(text + begin, lineEnd - begin));
                    if (!dropping) {
                        parsed.m_lineEdits.PushBack(begin | kDrop);
                        dropping = true;
                    }
                    return;
                }
                if (dropping) {
                    parsed.m_lineEdits.PushBack(begin | kDrop | kResume);
                    dropping = false;
                }
                fits = parsed.CountLine(std::string_view(text + begin, lineEnd - begin), number, scanner, scan) && fits;
                parsed.AddSpans(begin, scan);
                // A line that already ends in CR LF is copied with its line end.
                if (lineEnd - begin == 2 && text[begin] == '}' && text[begin + 1] == ';') {
                    parsed.m_lineEdits.PushBack(lineEnd | kBraceEnd);
                } else if (!(next == lineEnd + 2 && text[lineEnd] == '\r' && text[lineEnd + 1] == '\n')) {
                    parsed.m_lineEdits.PushBack(lineEnd | kEnd);
                }
            });
        parsedTo = std::max(parsedTo, end);
    };
    // Each piece is parsed as soon as it is read, up to its last LF; the rest of its last line waits. A piece
    // without an LF waits whole, and is not searched again.
    const auto took = [&](const char* text, std::size_t pieceBegin, std::size_t filled) {
        const std::size_t from = std::max(parsedTo, pieceBegin);
        const std::size_t end = PastLastLineEnd(text, from, filled);
        if (end > from) {
            parseLines(text, end);
        }
    };
    if (!ReadWholeFile(path, parsed.m_text, parsed.m_size, options, took)) {
        ParsedTemplate unreadable;
        unreadable.m_keep = keep;
        return unreadable;
    }
    parsed.m_readable = true;
    const std::size_t size = parsed.m_size;
    parseLines(parsed.m_text.get(), size);
    if (dropping) {
        parsed.m_lineEdits.PushBack(size | kDrop | kResume);
    }
    // A span of 4 GiB and more (blanks inside a position) has no room in a span record, and offsets take 61
    // bits: such a file is refused rather than copied wrongly.
    if (!fits || size >= (std::uint64_t(1) << 61)) {
        return ParsedTemplate();
    }
    parsed.Finish(scanner);
    return parsed;
}

ParsedTemplate ParsedTemplate::ReadCountingOnly(const std::string& filePath, const TemplateReadOptions& options)
{
    ParsedTemplate parsed;
    parsed.m_keep = Keep::Nothing;
    const auto path = std::filesystem::u8path(filePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return parsed;
    }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return parsed;
    }
    // Nothing is kept past its line, so the file goes through one small buffer that is used again and again:
    // its pages are faulted in once, not the whole file's. A line longer than the buffer makes it grow.
    std::vector<char> buffer(kPieceSize);
    std::size_t held = 0; // the start of a line carried over from the piece before
    std::size_t total = 0;
    std::size_t lineNumber = 0;
    bool first = true;
    bool fits = true;
    LineScanner scanner;
    LineScan scan;
    const auto countLines = [&](std::size_t start, std::size_t end) {
        const char* text = buffer.data();
        ForEachLineOf(text, start, end, lineNumber,
                      [&](std::size_t begin, std::size_t lineEnd, std::size_t, std::size_t number, bool meaningful) {
                          const std::string_view line(text + begin, lineEnd - begin);
                          if (meaningful) {
                              fits = parsed.CountLine(line, number, scanner, scan) && fits;
                          } else {
                              scanner.PassOver(line);
                          }
                      });
    };
    for (;;) {
        if (held == buffer.size()) {
            buffer.resize(buffer.size() * 2);
        }
        in.read(buffer.data() + held, static_cast<std::streamsize>(buffer.size() - held));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (got == 0 && !in.eof())) {
            return ParsedTemplate();
        }
        total += got;
        if (options.afterPiece) {
            options.afterPiece();
        }
        const std::size_t filled = held + got;
        // The first read fills the buffer unless the file ends first, so a byte order mark is whole in it.
        const std::size_t start = first ? TextStart(buffer.data(), filled) : 0;
        first = false;
        if (in.eof()) {
            countLines(start, filled);
            break;
        }
        // Only whole lines are read now; the rest waits for the next piece. The part carried over holds no LF, so
        // only the bytes just read are searched.
        const std::size_t searchFrom = std::max(start, held);
        const std::size_t whole = PastLastLineEnd(buffer.data(), searchFrom, filled);
        if (whole == searchFrom) {
            held = filled - start;
            std::memmove(buffer.data(), buffer.data() + start, held);
            continue;
        }
        countLines(start, whole);
        held = filled - whole;
        std::memmove(buffer.data(), buffer.data() + whole, held);
    }
    if (total == 0) {
        return parsed;
    }
    if (!fits) {
        return ParsedTemplate();
    }
    parsed.m_readable = true;
    parsed.Finish(scanner);
    return parsed;
}

void ParsedTemplate::Finish(const LineScanner& scanner)
{
    const VariableTable& variables = scanner.Variables();
    m_report.Finish(variables, scanner.Names(), m_box);
    m_names = scanner.Names();
    m_box.Center(m_centerX, m_centerY);
    m_positionVariables.assign(variables.size(), false);
    for (std::uint32_t id = 0; id < variables.size(); ++id) {
        m_positionVariables[id] = variables.UsedAsPosition(id);
    }
}

bool ParsedTemplate::SpanMoves(std::size_t index, std::size_t& next) const
{
    while (next < m_conditional.Size() && m_conditional[next].span < index) {
        ++next;
    }
    if (next < m_conditional.Size() && m_conditional[next].span == index) {
        return m_positionVariables[m_conditional[next].variable];
    }
    return true;
}

bool ParsedTemplate::CountLine(std::string_view line, std::size_t lineNumber, LineScanner& scanner, LineScan& scan)
{
    ++m_records;
    scanner.Scan(line, scan);
    m_box.Add(scan);
    m_report.Add(scan, lineNumber);
    bool fits = true;
    for (const LineSpan& span : scan.spans) {
        fits = fits && span.end - span.begin <= std::numeric_limits<std::uint32_t>::max();
    }
    return fits;
}

void ParsedTemplate::AddSpans(std::uint64_t lineBegin, const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        // A copy without a turn rewrites positions and the heights above the sea, never a heading.
        const bool placing = span.kind == LineSpan::Kind::Position || span.kind == LineSpan::Kind::Height;
        if (!placing && m_keep != Keep::Everything) {
            continue;
        }
        if (span.Conditional()) {
            m_conditional.PushBack({m_spans.Size(), span.variable});
        }
        Span kept;
        kept.begin = lineBegin + span.begin;
        kept.length = static_cast<std::uint32_t>(span.end - span.begin);
        kept.first = span.first;
        kept.second = span.second;
        kept.kind = span.kind;
        m_spans.PushBack(kept);
    }
}

void ParsedTemplate::ForEachPosition(const std::function<void(float x, float y)>& visit) const
{
    std::size_t conditional = 0;
    for (std::size_t i = 0; i < m_spans.Size(); ++i) {
        const Span& span = m_spans[i];
        if (span.kind == LineSpan::Kind::Position && SpanMoves(i, conditional)) {
            visit(span.first, span.second);
        }
    }
}

std::vector<std::uint64_t> ParsedTemplate::NameUses() const
{
    std::vector<std::uint64_t> uses;
    if (m_names.empty()) {
        return uses;
    }
    const char* text = m_text.get();
    LineScanner scanner;
    std::vector<std::size_t> found;
    std::size_t lineNumber = 0;
    ForEachLineOf(text, m_start, m_size, lineNumber,
                  [&](std::size_t begin, std::size_t end, std::size_t, std::size_t, bool meaningful) {
                      const std::string_view line(text + begin, end - begin);
                      if (!meaningful) {
                          scanner.PassOver(line);
                          return;
                      }
                      scanner.FindNameUses(line, m_names, found);
                      for (const std::size_t use : found) {
                          uses.push_back(begin + use);
                      }
                  });
    return uses;
}

void ParsedTemplate::WriteCopy(const BaseMotion& motion, const CopyStyle& style,
                               const std::function<void(std::string_view piece)>& write) const
{
    // Pieces are gathered into large blocks, so that a million lines take few writes; a long run of unchanged
    // lines goes out as it stands.
    constexpr std::size_t kBlockSize = 1 << 20;
    std::string block;
    block.reserve(kBlockSize + 4096);
    const char* text = m_text.get();
    const auto flushIfFull = [&] {
        if (block.size() >= kBlockSize) {
            write(block);
            block.clear();
        }
    };
    const auto copy = [&](std::size_t begin, std::size_t end) {
        if (end - begin >= kBlockSize / 4) {
            write(block);
            block.clear();
            write(std::string_view(text + begin, end - begin));
            return;
        }
        block.append(text + begin, end - begin);
        flushIfFull();
    };

    // Where a name ends that gets the suffix; empty when names stay as they are.
    // They are found once, for every copy written from this template.
    if (!style.nameSuffix.empty() && !m_nameUses) {
        m_nameUses = std::make_shared<const std::vector<std::uint64_t>>(NameUses());
    }
    static const std::vector<std::uint64_t> kNoRenames;
    const std::vector<std::uint64_t>& renames = style.nameSuffix.empty() ? kNoRenames : *m_nameUses;
    std::size_t rename = 0;
    // Copies [begin, end) with the suffix after every name in it.
    const auto copyRenamed = [&](std::size_t begin, std::size_t end) {
        for (; rename < renames.size() && renames[rename] <= end; ++rename) {
            copy(begin, static_cast<std::size_t>(renames[rename]));
            block += style.nameSuffix;
            begin = static_cast<std::size_t>(renames[rename]);
        }
        copy(begin, end);
    };

    const bool turn = !motion.rotation.IsNone();
    LineEndFinder lineEnds(text, m_size);
    std::size_t cursor = m_start;
    std::size_t span = 0;
    std::size_t edit = 0;
    std::size_t conditional = 0;
    // The last position written, for the height that follows it: its X and Y as the template and the copy have them.
    std::string_view oldX;
    std::string_view oldY;
    float newX = 0.0f;
    float newY = 0.0f;
    constexpr std::uint64_t kNone = ~std::uint64_t(0);
    for (;;) {
        const std::uint64_t spanAt = span < m_spans.Size() ? m_spans[span].begin : kNone;
        const std::uint64_t editAt = edit < m_lineEdits.Size() ? m_lineEdits[edit] & ~kEditFlags : kNone;
        if (spanAt == kNone && editAt == kNone) {
            break;
        }
        if (spanAt < editAt) {
            const std::size_t index = span++;
            const Span& kept = m_spans[index];
            const bool height = kept.kind == LineSpan::Kind::Height;
            if ((kept.kind != LineSpan::Kind::Position && !height && !turn) || !SpanMoves(index, conditional) ||
                (height && style.heights == HeightMode::Absolute)) {
                continue; // stays as it is: a heading without a turn, an array given to a variable that is no
                          // position, a height as written
            }
            const auto begin = static_cast<std::size_t>(kept.begin);
            const std::size_t end = begin + kept.length;
            copyRenamed(cursor, begin);
            if (height) {
                // What is not one plain number goes in parentheses, so that the sum keeps its meaning.
                const bool plain = kept.first != 0.0f;
                block += plain ? "" : "(";
                copyRenamed(begin, end);
                block += plain ? "" : ")";
                AppendHeightTerm(block, style.heights, motion, oldX, oldY, newX, newY);
                cursor = end;
                continue;
            }
            LineSpan moved;
            moved.kind = kept.kind;
            moved.first = kept.first;
            moved.second = kept.second;
            // A heading glued to its command ("setDir.5", "setDir-15") gets a blank, or the turned number would join
            // the command's name ("setDir90.5000").
            if (kept.kind == LineSpan::Kind::Heading && begin > 0 && IsWordChar(text[begin - 1])) {
                block += ' ';
            }
            if (kept.kind == LineSpan::Kind::Position) {
                const std::string_view written(text + begin, kept.length);
                const std::size_t comma = written.find(',');
                oldX = TrimWhiteSpace(written.substr(0, comma));
                oldY = TrimWhiteSpace(written.substr(comma + 1));
                motion.MovePosition(kept.first, kept.second, newX, newY);
            }
            AppendMovedSpan(block, moved, motion);
            cursor = end;
            continue;
        }
        const std::uint64_t entry = m_lineEdits[edit++];
        const std::uint64_t kind = entry & kEditKinds;
        if (kind == kDrop) {
            // A run of dropped lines: what comes before it is copied, and the copy goes on where the run ends.
            if ((entry & kResume) == 0) {
                copyRenamed(cursor, static_cast<std::size_t>(editAt));
            }
            cursor = static_cast<std::size_t>(editAt);
            continue;
        }
        copyRenamed(cursor, static_cast<std::size_t>(editAt));
        if (kind == kEnd) {
            block += "\r\n";
        } else if (kind == kBraceEnd) {
            block += "\r\n\r\n";
        }
        // Edits come in file order, so their line ends are found in one pass.
        const std::size_t lineEnd = lineEnds.Next(static_cast<std::size_t>(editAt));
        cursor = lineEnd < m_size ? lineEnd + 1 : m_size;
    }
    copyRenamed(cursor, m_size);
    write(block);
}

} // namespace kestrovan
