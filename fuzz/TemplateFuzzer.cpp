// The shipped template reading and copy on arbitrary bytes. Every line is scanned as the reference reading scans
// it, with spans in text order that do not overlap; the parsed template (whole, positions only, and the centre's
// piece-by-piece reading) counts what its lines hold. Shifted by zero, the copy of a line differs from the line only
// inside its moved positions, each rewritten " X , Y" in four decimals, and scanning the copy again finds the same
// positions and the same commands left alone. Every copy is byte for byte the reference reading's copy.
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
#include "template/ParsedTemplate.h"
#include "template/TemplateBox.h"
#include "template/TemplateReport.h"
#include "text/FloatMath.h"
#include "text/NumberText.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;
using kestrovan::reference::TemplateLine;

namespace {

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
            FUZZ_CHECK(span.begin > 0 && record.text[span.begin - 1] == '[');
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
        if (span.kind != LineSpan::Kind::Position && !turned) {
            continue; // copied with the text around it
        }
        const std::string_view kept = std::string_view(record.text).substr(copied, span.begin - copied);
        FUZZ_CHECK(written.substr(at, kept.size()) == kept);
        at += kept.size();
        copied = span.end;
        if (span.kind != LineSpan::Kind::Position) {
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

    // Scanning the copy again finds the same positions and the same commands left alone.
    LineScan again;
    LineScanner().Scan(written, again);
    FUZZ_CHECK(again.PositionCount() == record.scan.PositionCount());
    FUZZ_CHECK(again.unmovedPositions == record.scan.unmovedPositions);
    if (!turned) {
        FUZZ_CHECK(again.spans.size() == record.scan.spans.size());
        FUZZ_CHECK(again.unturnedHeadings == record.scan.unturnedHeadings);
    }
}

// Walks the copy's lines after its header and checks each against its record.
void CheckCopyBody(const std::string& output, std::size_t at, const std::vector<TemplateLine>& records, bool turned)
{
    for (const TemplateLine& record : records) {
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
    }
    FUZZ_CHECK(at == output.size());
}

bool SameScan(const LineScan& a, const LineScan& b)
{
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
           a.stuckLines.Text() == b.stuckLines.Text();
}

// A moved copy, written from the template parsed whole and from one that kept the positions only, is the
// reference reading's copy byte for byte, or refused alike.
void CheckMovedCopy(const ParsedTemplate& parsed, const std::string& templatePath, const std::filesystem::path& out,
                    float rotation)
{
    std::filesystem::create_directory(out);
    BaseCopyRequest request;
    request.typedX = 1234.5f;
    request.typedNorthToSouth = 678.25f;
    request.rotation = rotation;
    request.templatePath = templatePath;
    request.outputDirectory = (out / "").u8string();
    std::int32_t number = 0;
    const BaseCopyResult whole = WriteBaseCopy(request, parsed, number);
    const BaseCopyResult positionsOnly =
        WriteBaseCopy(request, ParsedTemplate::Read(templatePath, NeededSpans(request)), number);
    FUZZ_CHECK(whole.status == positionsOnly.status);
    if (whole.status == BaseCopyResult::Status::Created) {
        const std::string expected =
            kestrovan::reference::CopyTextOf(kestrovan::reference::LoadTemplateFile(templatePath), request);
        FUZZ_CHECK(ReadFileBytes(whole.path) == expected);
        FUZZ_CHECK(ReadFileBytes(positionsOnly.path) == expected);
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

    // Each meaningful line, scanned by the shipped scanner and by the reference reading.
    const std::vector<ReferenceLine> lines = MeaningfulLines(bytes, true);
    std::vector<TemplateLine> records(lines.size());
    LineScanner scanner;
    LineScan reference;
    TemplateBox box;
    TemplateReport report;
    bool allPrintable = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TemplateLine& record = records[i];
        record.text = lines[i].text;
        record.lineNumber = lines[i].number;
        scanner.Scan(record.text, record.scan);
        kestrovan::reference::ScanLineForReference(record.text, reference);
        FUZZ_CHECK(SameScan(record.scan, reference));
        CheckSpans(record);
        for (const LineSpan& span : record.scan.spans) {
            allPrintable = allPrintable && IsPrintable(span.first) && IsPrintable(span.second);
        }
        box.Add(record.scan);
        report.Add(record.scan, record.lineNumber);
    }
    float centerX = 0.0f;
    float centerY = 0.0f;
    box.Center(centerX, centerY);

    // The template parsed whole, and the centre's reading that keeps nothing and goes through the file a piece at
    // a time, count what the lines hold.
    const ParsedTemplate parsed = ParsedTemplate::Read(templatePath);
    const ParsedTemplate counted = ParsedTemplate::Read(templatePath, ParsedTemplate::Keep::Nothing);
    for (const ParsedTemplate* reading : {&parsed, &counted}) {
        FUZZ_CHECK(reading->Readable() == !bytes.empty());
        FUZZ_CHECK(reading->size() == lines.size());
        FUZZ_CHECK(SameFloat(reading->CenterX(), centerX) && SameFloat(reading->CenterY(), centerY));
        FUZZ_CHECK(SameReport(reading->Report(), report));
    }
    if (!parsed.Readable()) {
        return 0;
    }
    CheckMovedCopy(parsed, templatePath, dir.Path() / "moved", 0.0f);
    CheckMovedCopy(parsed, templatePath, dir.Path() / "turned", 90.0f);

    // New centre typed as the template's own, Y counted from the south: the offset is exactly zero.
    BaseCopyRequest request;
    request.northToSouthOrigin.countsFromNorth = false;
    request.typedX = centerX;
    request.typedNorthToSouth = centerY;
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
    CheckCopyBody(output, header.size(), records, false);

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
        CheckCopyBody(turnedOutput, bodyStart + turnLine.size(), records, true);
    } else {
        FUZZ_CHECK(turned.status == BaseCopyResult::Status::OutOfRange);
        FUZZ_CHECK(std::filesystem::is_empty(outputDir));
        return 0;
    }
    FUZZ_CHECK(dir.Count() == 2); // the template and the output directory, nothing left over
    return 0;
}
