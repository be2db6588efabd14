#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrovan::fuzz {

/** A meaningful line as the reader should hand it out, worked out independently from the raw bytes. */
struct ReferenceLine
{
    std::string text;
    bool endsAtEndOfFile = false; // no line feed follows it: the reader is at its end right after handing it out
    std::size_t number = 0;       // counted from 1 over every line of the file
    bool meaningful = true;       // neither empty nor starting with "//"
};

// Every line of the file: lines end at LF; one CR before the LF (or before the end of the file) is dropped; a
// zero byte is text like any other; empty lines and lines starting with "//" are not meaningful. With
// skipByteOrderMark, a UTF-8 byte order mark that starts the file is not part of the first line.
inline std::vector<ReferenceLine> EveryLine(std::string_view bytes, bool skipByteOrderMark = false)
{
    std::vector<ReferenceLine> lines;
    std::size_t start = 0;
    if (skipByteOrderMark && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        start = 3;
    }
    std::size_t number = 0;
    while (start < bytes.size()) {
        ++number;
        const std::size_t lf = bytes.find('\n', start);
        const bool lastWithoutEnd = lf == std::string_view::npos;
        std::string_view raw = bytes.substr(start, lastWithoutEnd ? std::string_view::npos : lf - start);
        start = lastWithoutEnd ? bytes.size() : lf + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        const bool meaningful = !(raw.empty() || (raw.size() >= 2 && raw[0] == '/' && raw[1] == '/'));
        lines.push_back(ReferenceLine{std::string(raw), lastWithoutEnd, number, meaningful});
    }
    return lines;
}

// The meaningful lines only, as the reader hands them out.
inline std::vector<ReferenceLine> MeaningfulLines(std::string_view bytes, bool skipByteOrderMark = false)
{
    std::vector<ReferenceLine> lines;
    for (ReferenceLine& line : EveryLine(bytes, skipByteOrderMark)) {
        if (line.meaningful) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace kestrovan::fuzz
