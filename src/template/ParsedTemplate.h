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
#include "template/TemplateBox.h"
#include "template/TemplateReport.h"

namespace kestrovan {

/** How a reading of a template gets its memory and what it is told as it goes; tests pass their own. */
struct TemplateReadOptions
{
    // Makes the buffer the whole template is read into; it may throw std::bad_alloc. Empty: plain new.
    std::function<std::shared_ptr<char>(std::size_t size)> allocate;
    // Called after each piece the reading takes from the file.
    std::function<void()> afterPiece;
};

/**
 * A template read whole into one buffer and parsed once. Lines stay views into the buffer; only what a copy
 * rewrites is kept beside it, so the copy is written without reading or parsing the template again, and the
 * whole costs little more memory than the file itself.
 */
class ParsedTemplate
{
public:
    /** Which spans are kept. Every span is counted for the box and the report either way. */
    enum class Keep : std::uint8_t
    {
        Everything, // for copies with and without a turn
        Positions,  // for a copy without a turn, which never rewrites a heading
        Nothing     // for the centre and the report only
    };

    // The size of the buffer a reading that keeps nothing goes through.
    static constexpr std::size_t kPieceSize = std::size_t(1) << 20;

    // Reads and parses the file. A file whose size or time changes while it is read is read again once, and refused
    // when it changed again; a file too large for the memory there is is refused, not a crash.
    static ParsedTemplate Read(const std::string& path, Keep keep = Keep::Everything,
                               const TemplateReadOptions& options = TemplateReadOptions());

    ParsedTemplate() = default;

    // The file opened and was not empty.
    bool Readable() const { return m_readable; }
    // When it is not readable for a reason worth telling: one line naming the file and the reason, else empty.
    const std::string& FailureReason() const { return m_failureReason; }
    // The number of meaningful lines (neither empty nor starting with "//").
    std::size_t size() const { return m_records; }
    bool empty() const { return m_records == 0; }
    const TemplateBox& Box() const { return m_box; }
    float CenterX() const { return m_centerX; }
    float CenterY() const { return m_centerY; }
    const TemplateReport& Report() const { return m_report; }
    Keep Kept() const { return m_keep; }

    // Every position that moves, as X and Y, in file order.
    void ForEachPosition(const std::function<void(float x, float y)>& visit) const;
    // The names the copy shares with its template.
    const NameTable& Names() const { return m_names; }

    // Hands write the copy's body in order, in pieces: every meaningful line with its spans rewritten for the
    // motion and the style (heights, names) and ended by CR LF, and one more CR LF after a line that is "};". Runs
    // of lines that stay as they are go out straight from the template's bytes.
    void WriteCopy(const BaseMotion& motion, const CopyStyle& style,
                   const std::function<void(std::string_view piece)>& write) const;

private:
    /** A span at an offset of the whole buffer. */
    struct Span
    {
        std::uint64_t begin = 0;
        std::uint32_t length = 0;
        float first = 0.0f;
        float second = 0.0f;
        LineSpan::Kind kind = LineSpan::Kind::Position;
    };

    /**
     * What the copy does to a line besides its spans, at an offset of the buffer: the kind in the top two bits.
     * Drop starts a run of lines that are not meaningful, taken out up to the offset of the Drop | kResume that
     * follows it, so that a file of blank lines costs two records; End puts CR LF in place of whatever ends a
     * line's text when that is not CR LF already, and BraceEnd two of them after "};".
     */
    enum LineEdit : std::uint64_t
    {
        kDrop = std::uint64_t(1) << 62,
        kEnd = std::uint64_t(2) << 62,
        kBraceEnd = std::uint64_t(3) << 62,
        kEditKinds = std::uint64_t(3) << 62,
        kResume = std::uint64_t(1) << 61, // with Drop: where the copy goes on
        kEditFlags = kEditKinds | kResume
    };

    // One reading of the file, whole or (for Keep::Nothing) for its box and report only, a piece at a time.
    static ParsedTemplate ReadOnce(const std::string& path, Keep keep, const TemplateReadOptions& options);
    static ParsedTemplate ReadCountingOnly(const std::string& path, const TemplateReadOptions& options);
    // An unreadable template that says why.
    static ParsedTemplate Refused(Keep keep, std::string reason);
    // Counts a meaningful line for the box and the report, its scan left in scan; false when a span is too long
    // for a span record.
    bool CountLine(std::string_view line, std::size_t lineNumber, LineScanner& scanner, LineScan& scan);
    void AddSpans(std::uint64_t lineBegin, const LineScan& scan);
    // Decides, once every line is read, what waited for the whole file, and the centre.
    void Finish(const LineScanner& scanner);
    // Whether the span at this index moves: every span but a position given to a variable that holds no position.
    // next is the index of the next conditional span to look at, moved on as spans are passed in order.
    bool SpanMoves(std::size_t index, std::size_t& next) const;
    // Where each use of a shared name ends, as offsets of the buffer, in order.
    std::vector<std::uint64_t> NameUses() const;

    std::shared_ptr<char> m_text; // shared by copies of the parsed template, which never change it
    std::size_t m_size = 0;
    std::size_t m_start = 0; // past a byte order mark
    BlockList<Span> m_spans;
    /** A span of a position given to a variable, which moves only if the variable turns out to hold positions. */
    struct Conditional
    {
        std::uint64_t span = 0;
        std::uint32_t variable = 0;
    };
    BlockList<Conditional> m_conditional;
    std::vector<bool> m_positionVariables; // by variable number, once the file is read
    NameTable m_names;
    mutable std::shared_ptr<const std::vector<std::uint64_t>> m_nameUses; // found at the first copy that renames
    BlockList<std::uint64_t> m_lineEdits;
    std::size_t m_records = 0;
    bool m_readable = false;
    std::string m_failureReason;
    Keep m_keep = Keep::Everything;
    TemplateBox m_box;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    TemplateReport m_report;
};

} // namespace kestrovan
