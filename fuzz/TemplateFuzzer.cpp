// The shipped template reading and copy on arbitrary bytes. Every line is scanned with spans in text order that do
// not overlap; the parsed template (whole, positions only, and the centre's piece-by-piece reading) counts what its
// lines hold. Shifted by zero, the copy of a line differs from the line only inside its moved positions, each
// rewritten " X , Y" in four decimals, and scanning the copy again finds the same positions and the same commands
// left alone. Bytes that use none of what the reference reading does not know (strings, block comments, "=",
// placeholders, the commands added since) are scanned and copied byte for byte as the reference reading does.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CoordinateTextCheck.h"
#include "FuzzCheck.h"
#include "FuzzScratchDir.h"
#include "ReferenceLines.h"
#include "ReferenceScanner.h"
#include "ReferenceTemplate.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/LineScanner.h"
#include "template/LineTokens.h"
#include "template/MapBounds.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "template/YRule.h"
#include "text/FloatMath.h"
#include "text/NumberText.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;
using kestrovan::reference::TemplateLine;

namespace {

/** A meaningful line with its scan: the spans that move, and the scan as it came, for the checks of a copy. */
struct ScannedLine : TemplateLine
{
    LineScan full;
};

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

// The text of a rewritten position: " X , Y" with both numbers in the four-decimal form, close to the span's.
void CheckRewrittenPosition(std::string_view middle, const LineSpan& span)
{
    FUZZ_CHECK(StartsWith(middle, " "));
    middle.remove_prefix(1);
    const std::size_t joint = middle.find(" , ");
    FUZZ_CHECK(joint != std::string_view::npos);
    const std::string_view x = middle.substr(0, joint);
    const std::string_view y = middle.substr(joint + 3);
    FUZZ_CHECK(IsFourDecimalText(x));
    FUZZ_CHECK(IsFourDecimalText(y));
    FUZZ_CHECK(ReadsBackClose(x, span.first));
    FUZZ_CHECK(ReadsBackClose(y, span.second));
}

bool SameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The length of the "-?digits.dddd" text that starts the text, or 0.
std::size_t FourDecimalLength(std::string_view text)
{
    std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i + 5 <= text.size() && IsFourDecimalText(text.substr(0, i + 5)) ? i + 5 : 0;
}

// Spans lie inside the line in text order without overlapping. A position starts right after its "[", a heading
// number is exactly one number, and the two numbers of a vector come together and carry the same a and b.
void CheckSpans(const TemplateLine& record)
{
    const auto& spans = record.scan.spans;
    std::size_t previousEnd = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const LineSpan& span = spans[i];
        FUZZ_CHECK(previousEnd <= span.begin && span.begin < span.end && span.end <= record.text.size());
        previousEnd = span.end;
        double value = 0.0;
        switch (span.kind) {
        case LineSpan::Kind::Position:
        case LineSpan::Kind::Array:
            FUZZ_CHECK(span.begin > 0 && record.text[span.begin - 1] == '[');
            FUZZ_CHECK(span.kind == LineSpan::Kind::Position || span.decision != LineSpan::kNoDecision);
            break;
        case LineSpan::Kind::Height:
            // The third element of the position (or array) right before it.
            FUZZ_CHECK(i > 0 &&
                       (spans[i - 1].kind == LineSpan::Kind::Position || spans[i - 1].kind == LineSpan::Kind::Array));
            break;
        case LineSpan::Kind::VectorA:
            FUZZ_CHECK(i + 1 < spans.size() && spans[i + 1].kind == LineSpan::Kind::VectorB);
            FUZZ_CHECK(SameFloat(spans[i + 1].first, span.first) && SameFloat(spans[i + 1].second, span.second));
            [[fallthrough]];
        case LineSpan::Kind::Heading:
        case LineSpan::Kind::VectorB:
            FUZZ_CHECK(IsWholeNumber(std::string_view(record.text).substr(span.begin, span.end - span.begin), value));
            FUZZ_CHECK(IsPrintable(span.first) && IsPrintable(span.second));
            break;
        }
    }
}

// The written line is the record's text with every position rewritten " X , Y" and, when the copy is turned,
// every heading number rewritten in four decimals; nothing else differs. Unturned, each position's numbers are
// close to the values read, since the test moves by zero.
void CheckWrittenLine(std::string_view written, const TemplateLine& record, bool turned)
{
    std::size_t at = 0;
    std::size_t copied = 0;
    for (const LineSpan& span : record.scan.spans) {
        if (span.decision != LineSpan::kNoDecision && span.variable == LineSpan::kNoVariable) {
            return; // what the whole file decides of it is not known here: the rest of the line is not checked
        }
        if ((span.kind != LineSpan::Kind::Position && !turned) || span.kind == LineSpan::Kind::Height) {
            continue; // copied with the text around it
        }
        const std::string_view kept = std::string_view(record.text).substr(copied, span.begin - copied);
        FUZZ_CHECK(written.substr(at, kept.size()) == kept);
        at += kept.size();
        copied = span.end;
        if (span.kind != LineSpan::Kind::Position) {
            // A heading glued to its command's name is set apart from it by a blank.
            if (span.kind == LineSpan::Kind::Heading && span.begin > 0 && IsWordChar(record.text[span.begin - 1])) {
                FUZZ_CHECK(written.substr(at, 1) == " ");
                ++at;
            }
            const std::size_t length = FourDecimalLength(written.substr(at));
            FUZZ_CHECK(length > 0);
            at += length;
            continue;
        }
        // " X , Y": each number is a whole part, a point and exactly four decimals, so its length is known.
        FUZZ_CHECK(written.substr(at, 1) == " ");
        const std::size_t xLength = FourDecimalLength(written.substr(at + 1));
        FUZZ_CHECK(xLength > 0 && written.substr(at + 1 + xLength, 3) == " , ");
        const std::size_t yLength = FourDecimalLength(written.substr(at + 4 + xLength));
        FUZZ_CHECK(yLength > 0);
        const std::size_t rewrittenEnd = at + 4 + xLength + yLength;
        if (!turned) {
            CheckRewrittenPosition(written.substr(at, rewrittenEnd - at), span);
        }
        at = rewrittenEnd;
    }
    FUZZ_CHECK(written.substr(at) == std::string_view(record.text).substr(copied));
}

// What a rewrite of numbers never changes: every position found, moved or at 0 , 0 (a position rewritten near
// zero becomes a placeholder), and every heading and vector.
std::size_t PositionsAndHeadings(const LineScan& scan)
{
    std::size_t count = scan.spans.size();
    for (const LineStay& stay : scan.stays) {
        count += stay.what == LineStay::What::Placeholder || (stay.what == LineStay::What::Assignment && stay.atZero)
                     ? 1
                     : 0;
    }
    return count;
}

// Walks the copy's lines after its header and checks each against its record. The copy is scanned again line by
// line, the dropped lines passed over where they stood, and finds the same positions and commands left alone.
void CheckCopyBody(const std::string& output, std::size_t at, const std::vector<ReferenceLine>& lines,
                   const std::vector<ScannedLine>& records, bool turned)
{
    LineScanner scanner;
    LineScan again;
    std::size_t next = 0;
    for (const ReferenceLine& line : lines) {
        if (!line.meaningful) {
            scanner.PassOver(line.text);
            continue;
        }
        const ScannedLine& record = records[next++];
        // Lines hold no LF, so the first CR LF ends the written line.
        const std::size_t end = output.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        const std::string_view written = std::string_view(output).substr(at, end - at);
        at = end + 2;
        CheckWrittenLine(written, record, turned);
        if (written == "};") {
            FUZZ_CHECK(output.compare(at, 2, "\r\n") == 0);
            at += 2;
        }
        scanner.Scan(written, again);
        FUZZ_CHECK(PositionsAndHeadings(again) == PositionsAndHeadings(record.full));
        FUZZ_CHECK(again.unmovedPositions == record.full.unmovedPositions);
        if (!turned) {
            FUZZ_CHECK(again.unturnedHeadings == record.full.unturnedHeadings);
        }
    }
    FUZZ_CHECK(next == records.size());
    FUZZ_CHECK(at == output.size());
}

// Whether the shipped scan a, without the heights above the sea that the reference reading does not look for, is the
// reference's scan b.
bool SameScan(LineScan a, const LineScan& b)
{
    // The reference reading knows neither heights nor what only the whole file decides.
    a.spans.erase(std::remove_if(a.spans.begin(), a.spans.end(),
                                 [](const LineSpan& span) {
                                     return span.kind == LineSpan::Kind::Height ||
                                            (span.decision != LineSpan::kNoDecision &&
                                             span.variable == LineSpan::kNoVariable);
                                 }),
                  a.spans.end());
    if (a.spans.size() != b.spans.size() || a.unmovedPositions != b.unmovedPositions ||
        a.unturnedHeadings != b.unturnedHeadings) {
        return false;
    }
    for (std::size_t i = 0; i < a.spans.size(); ++i) {
        const LineSpan& x = a.spans[i];
        const LineSpan& y = b.spans[i];
        if (x.begin != y.begin || x.end != y.end || x.kind != y.kind || !SameFloat(x.first, y.first) ||
            !SameFloat(x.second, y.second)) {
            return false;
        }
    }
    return true;
}

bool SameReport(const TemplateReport& a, const TemplateReport& b)
{
    return a.positions == b.positions && a.unmovedPositions == b.unmovedPositions &&
           a.unmovedLines.Text() == b.unmovedLines.Text() && a.stuck == b.stuck &&
           a.stuckLines.Text() == b.stuckLines.Text() && a.lookAlikes == b.lookAlikes &&
           a.lookAlikeLines.Text() == b.lookAlikeLines.Text() && a.placeholders == b.placeholders &&
           a.placeholderLines.Text() == b.placeholderLines.Text() && a.DetailLines(true) == b.DetailLines(true);
}

bool HasPlaceholder(const LineScan& scan)
{
    return std::any_of(scan.stays.begin(), scan.stays.end(),
                       [](const LineStay& stay) { return stay.what == LineStay::What::Placeholder; });
}

// Whether the bytes hold nothing that the reference reading does not know: no string (whose code is read now), no
// block comment, no "=" (no variable is given an array), and none of the commands added since.
bool KnownToTheReference(std::string_view bytes)
{
    if (bytes.find_first_of("\"'=") != std::string_view::npos || bytes.find("/*") != std::string_view::npos) {
        return false;
    }
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const char* added : {"camcreate",
                              "domove",
                              "commandmove",
                              "setvehicleposition",
                              "addwaypoint",
                              "setwaypointposition",
                              "createlocation",
                              "createsoundsource",
                              "setdestination",
                              "setformdir",
                              "settriggerarea",
                              "nearest",
                              "nearobjects",
                              "nearentities",
                              "nearroads",
                              "isflatempty",
                              "findemptyposition",
                              "call",
                              "spawn",
                              "foreach",
                              "count",
                              "setmarkersize",
                              "attachto"}) {
        if (lower.find(added) != std::string::npos) {
            return false;
        }
    }
    return true;
}

// A moved copy, written from the template read with its positions kept and from a reading that kept nothing, is
// the reference reading's copy byte for byte, or refused alike.
void CheckMovedCopy(const ParsedTemplate& parsed, const std::string& templatePath, const std::filesystem::path& out,
                    float rotation, bool knownToTheReference)
{
    std::filesystem::create_directory(out);
    BaseCopyRequest request;
    request.newCenter.x = 1234.5f;
    request.newCenter.y = YRule().ScriptY(678.25f);
    request.rotation = rotation;
    request.templatePath = templatePath;
    request.outputDirectory = (out / "").u8string();
    request.heights = HeightMode::Absolute; // as the reference reading writes them
    std::int32_t number = 0;
    const BaseCopyResult whole = WriteBaseCopy(request, parsed, number);
    const BaseCopyResult keptNothing =
        WriteBaseCopy(request, ParsedTemplate::Read(templatePath, ParsedTemplate::Keep::Nothing), number);
    FUZZ_CHECK(whole.status == keptNothing.status);
    if (whole.status == BaseCopyResult::Status::Created) {
        FUZZ_CHECK(ReadFileBytes(keptNothing.path) == ReadFileBytes(whole.path));
        if (knownToTheReference) {
            const std::string expected =
                kestrovan::reference::CopyTextOf(kestrovan::reference::LoadTemplateFile(templatePath), request);
            FUZZ_CHECK(ReadFileBytes(whole.path) == expected);
        }
    } else {
        FUZZ_CHECK(whole.status == BaseCopyResult::Status::OutOfRange);
        FUZZ_CHECK(std::filesystem::is_empty(out));
    }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzScratchDir& dir = FuzzScratchDir::Get();
    dir.Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string templatePath = dir.Write("fuzz007.sqf", bytes);
    const std::filesystem::path outputDir = dir.Path() / "out";
    std::filesystem::create_directory(outputDir);

    // Each line in turn through one scanner, the dropped ones passed over; the meaningful ones also through the
    // reference reading when it knows everything they hold.
    const bool known = KnownToTheReference(bytes);
    const std::vector<ReferenceLine> lines = EveryLine(bytes, true);
    std::vector<ScannedLine> records;
    LineScanner scanner;
    LineScan reference;
    MapBounds box;
    TemplateReport report;
    for (const ReferenceLine& line : lines) {
        if (!line.meaningful) {
            scanner.PassOver(line.text);
            continue;
        }
        records.emplace_back();
        ScannedLine& record = records.back();
        record.text = line.text;
        record.lineNumber = line.number;
        scanner.Scan(record.text, record.scan);
        record.full = record.scan;
        if (known && !HasPlaceholder(record.scan)) {
            kestrovan::reference::ScanLineForReference(record.text, reference);
            FUZZ_CHECK(SameScan(record.scan, reference));
        }
        CheckSpans(record);
        box.Add(record.scan);
        report.Add(record.scan, record.lineNumber);
    }
    scanner.Finish();
    std::vector<Decision> decisions(scanner.Decisions());
    report.Finish(scanner.Variables(), scanner.Names(), scanner.Tables(), LookAlikeChoice(), box, decisions);
    float centerX = 0.0f;
    float centerY = 0.0f;
    box.Center(centerX, centerY);
    // Positions given to variables that turned out to hold none, and arrays the whole file leaves, are copied as they
    // stand.
    bool allPrintable = true;
    for (ScannedLine& record : records) {
        auto& spans = record.scan.spans;
        spans.erase(std::remove_if(spans.begin(), spans.end(),
                                   [&scanner, &decisions](const LineSpan& span) {
                                       const bool byVariable = span.variable != LineSpan::kNoVariable &&
                                                               scanner.Variables().UsedAsPosition(span.variable);
                                       const bool byDecision = span.decision != LineSpan::kNoDecision &&
                                                               decisions[span.decision] != Decision::Stays;
                                       return span.Conditional() && !byVariable && !byDecision;
                                   }),
                    spans.end());
        for (const LineSpan& span : spans) {
            allPrintable = allPrintable && IsPrintable(span.first) && IsPrintable(span.second);
        }
    }

    // The template read with its positions kept, and the centre's reading that keeps nothing, count what the
    // lines hold.
    const ParsedTemplate parsed = ParsedTemplate::Read(templatePath);
    const ParsedTemplate counted = ParsedTemplate::Read(templatePath, ParsedTemplate::Keep::Nothing);
    for (const ParsedTemplate* reading : {&parsed, &counted}) {
        FUZZ_CHECK(reading->Readable() == !bytes.empty());
        FUZZ_CHECK(reading->size() == records.size());
        FUZZ_CHECK(SameFloat(reading->CenterX(), centerX) && SameFloat(reading->CenterY(), centerY));
        FUZZ_CHECK(SameReport(reading->Report(), report));
    }
    if (!parsed.Readable()) {
        return 0;
    }
    CheckMovedCopy(parsed, templatePath, dir.Path() / "moved", 0.0f, known && report.placeholders == 0);
    CheckMovedCopy(parsed, templatePath, dir.Path() / "turned", 90.0f, known && report.placeholders == 0);

    // New centre typed as the template's own, Y counted from the south: the offset is exactly zero.
    BaseCopyRequest request;
    request.heights = HeightMode::Absolute; // only the positions change
    request.newCenter.x = centerX;
    request.newCenter.y = centerY;
    request.templatePath = templatePath;
    request.outputDirectory = (outputDir / "").u8string();
    std::int32_t number = 0;
    const BaseCopyResult result = WriteBaseCopy(request, parsed, number);

    if (!allPrintable) {
        FUZZ_CHECK(result.status == BaseCopyResult::Status::OutOfRange);
        FUZZ_CHECK(std::filesystem::is_empty(outputDir));
        return 0;
    }
    FUZZ_CHECK(result.offsetX == 0.0f && result.offsetY == 0.0f);
    FUZZ_CHECK(result.status == BaseCopyResult::Status::Created);
    FUZZ_CHECK(result.path == (outputDir / "fuzz008.sqf").u8string());
    FUZZ_CHECK(number == 8);

    const std::string output = ReadFileBytes(result.path);
    const std::string center = FormatCoordinatePair(centerX, centerY);
    const std::string header = "\r\n"
                               "// the original center is   " +
                               center +
                               "\r\n"
                               "// the calculated offset is 0.0000 , 0.0000\r\n"
                               "// the new base center is   " +
                               center + "\r\n\r\n";
    FUZZ_CHECK(StartsWith(output, header));
    CheckCopyBody(output, header.size(), lines, records, false);

    // Turned about its own centre by a non-quarter angle: a file in which only positions and headings differ,
    // or the range error and no file.
    std::filesystem::remove(result.path);
    request.rotation = 37.5f;
    number = 0;
    const BaseCopyResult turned = WriteBaseCopy(request, parsed, number);
    if (turned.status == BaseCopyResult::Status::Created) {
        FUZZ_CHECK(turned.rotated);
        const std::string turnedOutput = ReadFileBytes(turned.path);
        const std::string turnLine = "// the rotation is          37.5000 deg clockwise\r\n\r\n";
        const std::size_t bodyStart = turnedOutput.find(turnLine);
        FUZZ_CHECK(bodyStart != std::string::npos);
        // When nothing moves, nothing is turned either.
        CheckCopyBody(turnedOutput, bodyStart + turnLine.size(), lines, records, parsed.Report().positions > 0);
    } else {
        FUZZ_CHECK(turned.status == BaseCopyResult::Status::OutOfRange);
        FUZZ_CHECK(std::filesystem::is_empty(outputDir));
        return 0;
    }
    FUZZ_CHECK(dir.Count() == 2); // the template and the output directory, nothing left over
    return 0;
}
