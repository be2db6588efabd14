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
#include "template/LineScan.h"
#include "template/LineScanner.h"
#include "template/TemplateBox.h"
#include "template/TemplateReport.h"

namespace kestrovan {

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

    // Reads and parses the file.
    static ParsedTemplate Read(const std::string& path, Keep keep = Keep::Everything);

    ParsedTemplate() = default;

    // The file opened and was not empty.
    bool Readable() const { return m_readable; }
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
    // Hands write the copy's body in order, in pieces: every meaningful line with its spans rewritten for the
    // motion and ended by CR LF, and one more CR LF after a line that is "};". Runs of lines that stay as they
    // are go out straight from the template's bytes.
    void WriteCopy(const BaseMotion& motion, const std::function<void(std::string_view piece)>& write) const;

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
     * Drop takes out a line that is not meaningful, from its start to the next line's; End puts CR LF in place of
     * whatever ends a line's text when that is not CR LF already, and BraceEnd two of them after "};".
     */
    enum LineEdit : std::uint64_t
    {
        kDrop = std::uint64_t(1) << 62,
        kEnd = std::uint64_t(2) << 62,
        kBraceEnd = std::uint64_t(3) << 62,
        kEditKinds = std::uint64_t(3) << 62
    };

    // Reads and parses the file for its box and report only, a piece at a time.
    static ParsedTemplate ReadCountingOnly(const std::string& path);
    // Counts a meaningful line for the box and the report, its scan left in scan; false when a span is too long
    // for a span record.
    bool CountLine(std::string_view line, std::size_t lineNumber, LineScanner& scanner, LineScan& scan);
    void AddSpans(std::uint64_t lineBegin, const LineScan& scan);

    std::shared_ptr<char> m_text; // shared by copies of the parsed template, which never change it
    std::size_t m_size = 0;
    std::size_t m_start = 0; // past a byte order mark
    BlockList<Span> m_spans;
    BlockList<std::uint64_t> m_lineEdits;
    std::size_t m_records = 0;
    bool m_readable = false;
    Keep m_keep = Keep::Everything;
    TemplateBox m_box;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    TemplateReport m_report;
};

} // namespace kestrovan
