#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "template/BaseMotion.h"
#include "template/BlockList.h"
#include "template/CopyStyle.h"
#include "template/LineScan.h"
#include "template/LineScanner.h"
#include "template/LineStream.h"
#include "template/LineTexts.h"
#include "template/MapBounds.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"

namespace kestrovan {

/**
 * A template read once from its file, a piece at a time, for what the whole file decides: the box and its centre,
 * the report, the names and which variables hold positions, and (for the preview) the positions that move. The
 * text itself is not kept: a copy reads the file again, piece by piece, with the same scanner, and writes as it
 * goes, so neither reading holds more than a piece of the file.
 */
class ParsedTemplate
{
public:
    /** What is kept besides what the whole file decides. */
    enum class Keep : std::uint8_t
    {
        Positions, // the positions that move, for the preview
        Nothing    // for the centre, the report and copies only
    };

    // The size of the pieces a reading goes through.
    static constexpr std::size_t kPieceSize = LineStream::kPieceSize;

    // Reads and parses the file. A file whose size or time changes while it is read is read again once, and refused
    // when it changed again; a file too large for the memory there is is refused, not a crash.
    static ParsedTemplate Read(const std::string& path, Keep keep = Keep::Positions,
                               const TemplateReadOptions& options = TemplateReadOptions());

    ParsedTemplate() = default;

    // The file opened and was not empty.
    bool Readable() const { return m_readable; }
    // When it is not readable for a reason worth telling: one line naming the file and the reason, else empty.
    const std::string& FailureReason() const { return m_failureReason; }
    // The number of meaningful lines (neither empty nor starting with "//").
    std::size_t size() const { return m_records; }
    bool empty() const { return m_records == 0; }
    const MapBounds& Box() const { return m_box; }
    float CenterX() const { return m_centerX; }
    float CenterY() const { return m_centerY; }
    const TemplateReport& Report() const { return m_report; }

    /** A position that moves, with the line it stands on. */
    struct Position
    {
        float x = 0.0f;
        float y = 0.0f;
        std::size_t line = 0;  // counted from 1
        std::string_view text; // the line's first LineTexts::kTextLimit characters; the template's while it lives
    };

    // Every position that moves, in file order; none when they were not kept.
    void ForEachPosition(const std::function<void(const Position& position)>& visit) const;
    // The same, X and Y only: what draws them needs no line, and a million positions then cost no look-up of one.
    void ForEachPoint(const std::function<void(float x, float y)>& visit) const;
    std::size_t PositionCount() const { return m_positions.Size(); }
    // The position of that index in file order, below PositionCount().
    Position PositionAt(std::size_t index) const;
    // The names the copy shares with its template.
    const NameTable& Names() const { return m_names; }

    // Reads the template's file again and hands write the copy's body in order, in pieces: every meaningful line
    // with its spans rewritten for the motion and the style (heights, names) and ended by CR LF, and one more CR LF
    // after a line that is "};". Returns empty text when the copy is whole; otherwise the one line that says why it
    // is not, naming the file, and the pieces already handed out must not be kept: the file changed since it was
    // read (its stamp, or what the second reading finds: its lines, spans or a checksum of its bytes), or can no
    // longer be read.
    std::string WriteCopy(const BaseMotion& motion, const CopyStyle& style,
                          const std::function<void(std::string_view piece)>& write) const;

private:
    /** A position that moves, or moves when its variable turns out to hold positions. */
    struct KeptPosition
    {
        float x = 0.0f;
        float y = 0.0f;
        std::uint32_t variable = LineSpan::kNoVariable;
        std::uint32_t decision = LineSpan::kNoDecision;
        std::uint32_t line = 0; // in m_lines
    };

    // One reading of the file, through the scanner, for what the whole file decides.
    static ParsedTemplate ReadOnce(const std::string& path, Keep keep, const TemplateReadOptions& options);
    // WriteCopy, which may run out of memory.
    std::string WriteCopyOnce(const BaseMotion& motion, const CopyStyle& style,
                              const std::function<void(std::string_view piece)>& write) const;
    // An unreadable template that says why.
    static ParsedTemplate Refused(std::string reason);
    // Counts a meaningful line for the box and the report, its scan left in scan.
    void CountLine(std::string_view line, std::size_t lineNumber, LineScanner& scanner, LineScan& scan);
    // Decides, once every line is read, what waited for the whole file, and the centre.
    void Finish(LineScanner& scanner);
    // Whether a span moves: every span but a position given to a variable that holds no position.
    bool SpanMoves(const LineSpan& span) const
    {
        const bool decided = span.decision != LineSpan::kNoDecision && m_decisions[span.decision] != Decision::Stays;
        if (span.variable != LineSpan::kNoVariable) {
            return m_positionVariables[span.variable] || decided; // a position variable's, or a look-alike moved
        }
        return span.decision == LineSpan::kNoDecision || decided;
    }
    // Whether a kept position moves, once the whole file decided: the one rule for the dots and the tooltips.
    bool PositionMoves(const KeptPosition& position) const;
    // Whether a span names a variable or a decision the first reading did not see.
    bool UnknownToTheFirstReading(const LineSpan& span) const
    {
        return (span.variable != LineSpan::kNoVariable && span.variable >= m_positionVariables.size()) ||
               (span.decision != LineSpan::kNoDecision && span.decision >= m_decisions.size());
    }
    // The reason a copy gives when the file is not the one that was read.
    std::string ChangedReason() const { return m_path + ": changed while it was read"; }

    std::string m_path;
    FileStamp m_stamp; // the file's size, time, identity and change time when it was read
    std::uint64_t m_bytes = 0;
    std::uint64_t m_checksum = 0; // of every byte the reading took from the file, for the copy's reading to agree
    TemplateReadOptions m_options;
    BlockList<KeptPosition> m_positions;   // while reading every candidate, then only those that move
    LineTexts m_lines;                     // the lines the positions stand on
    std::vector<bool> m_positionVariables; // by variable number, once the file is read
    std::vector<Decision> m_decisions;     // by decision number, once the file is read
    NameTable m_names;
    std::size_t m_records = 0;
    std::uint64_t m_spans = 0; // every span the reading found, for the copy's reading to find again
    bool m_readable = false;
    std::string m_failureReason;
    MapBounds m_box;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    TemplateReport m_report;
};

} // namespace kestrovan
