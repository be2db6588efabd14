/*
 * Lists the positions of a template file with the line each one stands on. Each line goes through
 * the scanner, and the spans it marks as positions become entries in file order. A file that
 * cannot be opened gives an empty list, just like one without positions.
 */
#include "preview/PositionLines.h"

#include "template/LineScan.h"
#include "template/LineScanner.h"
#include "text/TextFileReader.h"

namespace kestrovan {

namespace {

// The line's first characters, never cutting a UTF-8 sequence; "..." says that more follows.
std::string CutLine(const std::string& line)
{
    if (line.size() <= kPositionLineTextLimit) {
        return line;
    }
    // The limit is in bytes. If byte 80 continues a character begun at byte 79, the cut moves back
    // to 79 and drops that character whole.
    std::size_t cut = kPositionLineTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return line.substr(0, cut) + "...";
}

} // namespace

std::vector<PositionLine> ReadPositionLines(const std::string& path)
{
    std::vector<PositionLine> positions;
    TextFileReader reader(path, TextFileReader::ByteOrderMark::Skip);
    if (!reader.IsOk()) {
        return positions;
    }
    LineScanner scanner;
    LineScan scan;
    for (;;) {
        const std::string line = reader.NextLine();
        // An empty string is taken as the end of the file.
        if (line.empty()) {
            break;
        }
        scan.Clear();
        scanner.Scan(line, scan);
        // A line with several positions gives one entry for each, all with the same number and
        // text.
        for (const LineSpan& span : scan.spans) {
            if (span.kind != LineSpan::Kind::Position) {
                continue;
            }
            PositionLine position;
            position.at = {span.first, span.second};
            position.line = reader.LineNumber();
            position.text = CutLine(line);
            positions.push_back(std::move(position));
        }
    }
    return positions;
}

} // namespace kestrovan
