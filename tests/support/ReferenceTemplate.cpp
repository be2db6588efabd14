/*
 * Reads a template line by line and builds its moved copy by plain string appends.
 * ForEachTemplateRecord drives both readers: LoadTemplateFile keeps the records, ScanTemplateFile
 * only counts them, and each feeds a box and a report before closing them with Finish and Center.
 * CopyTextOf works on a loaded template: it gets the motion from MotionFor, writes the header,
 * then sends the records through CopyBodyOf to AppendMovedLine, which replaces the spans the scan
 * recorded and copies the text between them unchanged.
 */
#include "ReferenceTemplate.h"

#include <cctype>

#include "ReferenceScanner.h"
#include "template/CoordinateText.h"
#include "text/FloatMath.h"
#include "text/TextFileReader.h"

namespace kestrovan::reference {

bool ForEachTemplateRecord(const std::string& path, const std::function<void(const TemplateLine&)>& visit)
{
    TextFileReader reader(path, TextFileReader::ByteOrderMark::Skip);
    // One record serves for every line, so a visitor must copy what it wants to keep, as
    // LoadTemplateFile does with push_back.
    TemplateLine record;
    // The reader drops empty lines itself, so empty text can only mean the end. Testing for it instead of AtEnd
    // also takes in a last line that has no line end.
    for (std::string line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
        ParseTemplateLine(record, line, reader.LineNumber());
        visit(record);
    }
    reader.Close();
    return reader.IsOk();
}

LoadedTemplate LoadTemplateFile(const std::string& path)
{
    LoadedTemplate loaded;
    MapBounds box;
    loaded.readable = ForEachTemplateRecord(path, [&loaded, &box](const TemplateLine& record) {
        box.Add(record.scan);
        loaded.report.Add(record.scan, record.lineNumber);
        loaded.lines.push_back(record);
    });
    std::vector<Decision> decisions;
    // Finish takes the box, so it has to wait until the last record is added. The decisions it
    // fills are not needed here.
    loaded.report.Finish(VariableTable(), NameTable(), RecordTables(), LookAlikeChoice(), box, decisions);
    box.Center(loaded.centerX, loaded.centerY);
    return loaded;
}

TemplateSummary ScanTemplateFile(const std::string& path)
{
    TemplateSummary summary;
    summary.readable = ForEachTemplateRecord(path, [&summary](const TemplateLine& record) {
        summary.box.Add(record.scan);
        summary.report.Add(record.scan, record.lineNumber);
        ++summary.records;
    });
    std::vector<Decision> decisions;
    summary.report.Finish(VariableTable(), NameTable(), RecordTables(), LookAlikeChoice(), summary.box, decisions);
    summary.box.Center(summary.centerX, summary.centerY);
    return summary;
}

void ParseTemplateLine(TemplateLine& record, std::string_view line, std::size_t lineNumber)
{
    record.text.assign(line);
    record.lineNumber = lineNumber;
    ScanLineForReference(line, record.scan);
}

void AppendMovedLine(std::string& out, const TemplateLine& record, const BaseMotion& motion)
{
    if (record.text.empty()) {
        out += ' ';
        return;
    }
    const bool turn = !motion.rotation.IsNone();
    // End of the source text already written or replaced. Spans must come in ascending order
    // without overlap, or the unsigned length span.begin - copied would wrap round.
    std::size_t copied = 0;
    for (const LineSpan& span : record.scan.spans) {
        // Skipping leaves copied where it is, so an unturned heading goes out unchanged with the
        // next stretch of text.
        if (span.kind != LineSpan::Kind::Position && !turn) {
            continue;
        }
        out.append(record.text, copied, span.begin - copied);
        copied = span.end;
        // A turned heading right after the command's name is set apart from it.
        const char before = span.begin > 0 ? record.text[span.begin - 1] : ' ';
        if (span.kind == LineSpan::Kind::Heading &&
            (std::isalnum(static_cast<unsigned char>(before)) || before == '_')) {
            out += ' ';
        }
        AppendMovedSpan(out, span, motion);
    }
    out.append(record.text, copied, std::string::npos);
}

std::string CopyBodyOf(const std::vector<TemplateLine>& lines, const BaseMotion& motion)
{
    std::string body;
    for (const TemplateLine& record : lines) {
        AppendMovedLine(body, record, motion);
        body += "\r\n";
        // Only a line that is exactly these two characters gets the extra line end; an indented
        // one does not.
        if (record.text == "};") {
            body += "\r\n";
        }
    }
    return body;
}

std::string CopyTextOf(const LoadedTemplate& loaded, const BaseCopyRequest& request)
{
    const BaseMotion motion = MotionFor(request, loaded.centerX, loaded.centerY);
    std::string text = "\r\n// the original center is   " + FormatCoordinatePair(motion.centerX, motion.centerY) +
                       "\r\n// the calculated offset is " + FormatCoordinatePair(motion.offsetX, motion.offsetY) +
                       "\r\n// the new base center is   " + FormatCoordinatePair(motion.newCenterX, motion.newCenterY) +
                       "\r\n";
    if (!motion.rotation.IsNone()) {
        text +=
            "// the rotation is          " + FormatCoordinate(ToFloat(motion.rotation.degrees)) + " deg clockwise\r\n";
    }
    // When nothing moves, nothing is turned either.
    BaseMotion bodyMotion = motion;
    // Only the body loses its turn; the header above still names the rotation asked for.
    if (loaded.report.positions == 0) {
        bodyMotion.rotation = Rotation();
    }
    return text + "\r\n" + CopyBodyOf(loaded.lines, bodyMotion);
}

} // namespace kestrovan::reference
