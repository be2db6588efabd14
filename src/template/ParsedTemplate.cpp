#include "template/ParsedTemplate.h"

#include <new>

#include "template/CoordinateText.h"
#include "template/LineTokens.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

std::string TooLargeReason(const std::string& path)
{
    return path + ": is too large for the memory there is";
}

} // namespace

ParsedTemplate ParsedTemplate::Refused(std::string reason)
{
    ParsedTemplate refused;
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
            return Refused(TooLargeReason(path));
        }
        if (ReadFileStamp(path) == before) {
            parsed.m_stamp = before;
            return parsed;
        }
    }
    return Refused(path + ": changed while it was read");
}

ParsedTemplate ParsedTemplate::ReadOnce(const std::string& path, Keep keep, const TemplateReadOptions& options)
{
    ParsedTemplate parsed;
    parsed.m_path = path;
    LineStream stream(options);
    if (!stream.Open(path)) {
        return parsed;
    }
    LineScanner scanner;
    LineScan scan;
    const bool read = stream.ForEachLine(
        [&](const char* text, std::size_t begin, std::size_t end, std::size_t, std::size_t number, bool meaningful) {
            const std::string_view line(text + begin, end - begin);
            if (!meaningful) {
                scanner.PassOver(line);
                return;
            }
            parsed.CountLine(line, number, scanner, scan);
            if (keep != Keep::Positions) {
                return;
            }
            bool lineKept = false;
            std::uint32_t lineIndex = 0;
            for (const LineSpan& span : scan.spans) {
                if (span.kind == LineSpan::Kind::Position || span.kind == LineSpan::Kind::Array) {
                    if (!lineKept) {
                        lineIndex = parsed.m_lines.Add(number, line);
                        lineKept = true;
                    }
                    parsed.m_positions.PushBack({span.first, span.second, span.variable, span.decision, lineIndex});
                }
            }
        });
    if (!read) {
        ParsedTemplate unreadable;
        unreadable.m_path = path;
        return unreadable;
    }
    if (stream.BytesRead() == 0) {
        return parsed;
    }
    parsed.m_options = options;
    parsed.m_bytes = stream.BytesRead();
    parsed.m_checksum = stream.Checksum();
    parsed.m_readable = true;
    parsed.Finish(scanner);
    return parsed;
}

void ParsedTemplate::Finish(LineScanner& scanner)
{
    scanner.Finish();
    const VariableTable& variables = scanner.Variables();
    m_decisions.assign(scanner.Decisions(), Decision::Stays);
    m_report.Finish(variables, scanner.Names(), scanner.Tables(), m_options.lookAlikes, m_box, m_decisions);
    m_names = scanner.Names();
    m_box.Center(m_centerX, m_centerY);
    m_positionVariables.assign(variables.size(), false);
    for (std::uint32_t id = 0; id < variables.size(); ++id) {
        m_positionVariables[id] = variables.UsedAsPosition(id);
    }
    // Only what moves is kept from now on, so that a position's index is the same for the dots, the tooltips and
    // the anchor.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_positions.Size(); ++i) {
        if (PositionMoves(m_positions[i])) {
            m_positions[kept++] = m_positions[i];
        }
    }
    m_positions.Shrink(kept);
}

void ParsedTemplate::CountLine(std::string_view line, std::size_t lineNumber, LineScanner& scanner, LineScan& scan)
{
    ++m_records;
    scanner.Scan(line, scan);
    scanner.MarkNamesFoundOn(lineNumber);
    m_spans += scan.spans.size();
    m_box.Add(scan);
    m_report.Add(scan, lineNumber);
}

bool ParsedTemplate::PositionMoves(const KeptPosition& position) const
{
    // A position variable's array, or an array that the whole file decides moves (a record's, a look-alike moved
    // on request, also one given to a variable that holds no position).
    const bool decided =
        position.decision != LineSpan::kNoDecision && (m_decisions[position.decision] == Decision::Position ||
                                                       m_decisions[position.decision] == Decision::SeaLevelPosition);
    if (position.variable != LineSpan::kNoVariable) {
        return m_positionVariables[position.variable] || decided;
    }
    return position.decision == LineSpan::kNoDecision || decided;
}

ParsedTemplate::Position ParsedTemplate::PositionAt(std::size_t index) const
{
    const KeptPosition& kept = m_positions[index];
    return {kept.x, kept.y, m_lines.Number(kept.line), m_lines.Text(kept.line)};
}

void ParsedTemplate::ForEachPoint(const std::function<void(float x, float y)>& visit) const
{
    for (std::size_t i = 0; i < m_positions.Size(); ++i) {
        visit(m_positions[i].x, m_positions[i].y);
    }
}

void ParsedTemplate::ForEachPosition(const std::function<void(const Position& position)>& visit) const
{
    for (std::size_t i = 0; i < m_positions.Size(); ++i) {
        visit(PositionAt(i));
    }
}

std::string ParsedTemplate::WriteCopy(const BaseMotion& motion, const CopyStyle& style,
                                      const std::function<void(std::string_view piece)>& write) const
{
    try {
        return WriteCopyOnce(motion, style, write);
    } catch (const std::bad_alloc&) {
        return TooLargeReason(m_path);
    }
}

std::string ParsedTemplate::WriteCopyOnce(const BaseMotion& motion, const CopyStyle& style,
                                          const std::function<void(std::string_view piece)>& write) const
{
    if (!m_readable) {
        return m_failureReason.empty() ? m_path + ": cannot be read" : m_failureReason;
    }
    if (ReadFileStamp(m_path) != m_stamp) {
        return ChangedReason();
    }
    // Lines are gathered into large blocks, so that a million lines take few writes.
    constexpr std::size_t kBlockSize = 1 << 20;
    std::string block;
    block.reserve(kBlockSize + 4096);

    // When nothing moves, nothing is turned: a template of offsets is placed by whatever script places it.
    const bool turn = !motion.rotation.IsNone() && m_report.positions > 0;
    const NameTable renamed = style.keptNames.empty() ? NameTable() : m_names.Without(m_names.Marked(style.keptNames));
    const NameTable& names = style.keptNames.empty() ? m_names : renamed;
    const bool renaming = !style.nameSuffix.empty() && !names.empty();
    // The same scanner as the first reading finds the same spans, and the same variables by the same numbers; the
    // names are looked for by a scanner of their own, which follows the block comments the same way.
    LineScanner scanner;
    LineScanner nameScanner;
    LineScan scan;
    std::vector<std::size_t> uses;
    std::size_t records = 0;
    std::uint64_t spans = 0;
    bool same = true; // the file still holds what the first reading found
    std::size_t lineNumber = 0;
    std::size_t overlapLine = 0; // a line whose spans overlap, which cannot be rewritten
    const auto writeLine = [&](const char* text, std::size_t begin, std::size_t end) {
        std::size_t rename = 0;
        // Appends [from, to) of the buffer with the suffix after every name in it.
        const auto copyRenamed = [&](std::size_t from, std::size_t to) {
            for (; rename < uses.size() && begin + uses[rename] <= to; ++rename) {
                const std::size_t at = begin + uses[rename];
                block.append(text + from, at - from);
                block += style.nameSuffix;
                from = at;
            }
            block.append(text + from, to - from);
        };
        // The last position written, for the height that follows it in its array: its X and Y as the template and
        // the copy have them.
        std::string_view oldX;
        std::string_view oldY;
        float newX = 0.0f;
        float newY = 0.0f;
        std::size_t cursor = begin;
        for (const LineSpan& span : scan.spans) {
            if (UnknownToTheFirstReading(span)) {
                same = false; // a variable or a decision the first reading did not see
                return;
            }
            const Decision decision =
                span.decision != LineSpan::kNoDecision ? m_decisions[span.decision] : Decision::Position;
            const bool height = span.kind == LineSpan::Kind::Height;
            const bool moves = span.kind == LineSpan::Kind::Position ||
                               (span.kind == LineSpan::Kind::Array &&
                                (decision == Decision::Position || decision == Decision::SeaLevelPosition));
            if ((!moves && !height && !turn) || !SpanMoves(span) ||
                (height && (style.heights == HeightMode::Absolute ||
                            (span.decision != LineSpan::kNoDecision && decision != Decision::SeaLevelPosition)))) {
                continue; // stays as it is: a heading without a turn, an array given to a variable that is no
                          // position, a height as written
            }
            const std::size_t spanBegin = begin + span.begin;
            const std::size_t spanEnd = begin + span.end;
            if (spanBegin < cursor) {
                overlapLine = lineNumber; // the scanner never hands out such spans; the copy is refused, not torn
                return;
            }
            copyRenamed(cursor, spanBegin);
            cursor = spanEnd;
            if (height) {
                // What is not one plain number goes in parentheses, so that the sum keeps its meaning.
                const bool plain = span.first != 0.0f;
                block += plain ? "" : "(";
                copyRenamed(spanBegin, spanEnd);
                block += plain ? "" : ")";
                AppendHeightTerm(block, style.heights, motion, oldX, oldY, newX, newY);
                continue;
            }
            // A heading glued to its command ("setDir.5", "setDir-15") gets a blank, or the turned number would join
            // the command's name ("setDir90.5000").
            if (span.kind == LineSpan::Kind::Heading && span.begin > 0 && IsWordChar(text[spanBegin - 1])) {
                block += ' ';
            }
            if (span.kind == LineSpan::Kind::Array && decision == Decision::Vector) {
                // A record's direction: each of its two numbers turned where it stands.
                AppendTurnedVector(block, std::string_view(text + spanBegin, spanEnd - spanBegin), span, motion);
                continue;
            }
            LineSpan written = span;
            if (moves) {
                const std::string_view old(text + spanBegin, spanEnd - spanBegin);
                const std::size_t comma = old.find(',');
                oldX = TrimWhiteSpace(old.substr(0, comma));
                oldY = TrimWhiteSpace(old.substr(comma + 1));
                motion.MovePosition(span.first, span.second, newX, newY);
                written.kind = LineSpan::Kind::Position;
            }
            AppendMovedSpan(block, written, motion);
        }
        copyRenamed(cursor, end);
        block += end - begin == 2 && text[begin] == '}' && text[begin + 1] == ';' ? "\r\n\r\n" : "\r\n";
    };

    LineStream stream(m_options);
    const bool read =
        stream.Open(m_path) && stream.ForEachLine([&](const char* text, std::size_t begin, std::size_t end, std::size_t,
                                                      std::size_t number, bool meaningful) {
            const std::string_view line(text + begin, end - begin);
            if (!meaningful) {
                scanner.PassOver(line);
                if (renaming) {
                    nameScanner.PassOver(line);
                }
                return;
            }
            ++records;
            scanner.Scan(line, scan);
            spans += scan.spans.size();
            if (renaming) {
                nameScanner.FindNameUses(line, names, uses);
            }
            if (same && overlapLine == 0) {
                lineNumber = number;
                writeLine(text, begin, end);
            }
            if (block.size() >= kBlockSize) {
                write(block);
                block.clear();
            }
        });
    // The bytes themselves must agree too: a rewrite of the same size, with its time put back, that keeps the count
    // of spans (other digits, other names) is still another file.
    same = same && records == m_records && spans == m_spans && stream.BytesRead() == m_bytes &&
           stream.Checksum() == m_checksum;
    const FileStamp now = ReadFileStamp(m_path);
    if (now != m_stamp || (read && !same)) {
        return ChangedReason();
    }
    if (overlapLine != 0) {
        return m_path + ": line " + std::to_string(overlapLine) + ": positions overlap, so it cannot be rewritten";
    }
    if (!read) {
        const std::string reason = ReadFailureReason(m_path);
        return reason.empty() ? m_path + ": cannot be read" : reason;
    }
    write(block);
    return std::string();
}

} // namespace kestrovan
