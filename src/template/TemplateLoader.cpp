#include "template/TemplateLoader.h"

#include "template/TemplateLineParser.h"
#include "text/TextFileReader.h"

namespace kestrovan {

void TemplateBox::Add(const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        if (span.kind != LineSpan::Kind::Position) {
            continue;
        }
        const float x = span.first;
        const float y = span.second;
        // The box starts from the first position, so no coordinate is too large for it.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            continue;
        }
        if (x < minX) {
            minX = x;
        }
        if (maxX < x) {
            maxX = x;
        }
        if (y < minY) {
            minY = y;
        }
        if (maxY < y) {
            maxY = y;
        }
    }
}

void TemplateBox::Center(float& centerX, float& centerY) const
{
    centerX = 0.0f;
    centerY = 0.0f;
    if (any) {
        centerX = static_cast<float>((static_cast<double>(maxX) + static_cast<double>(minX)) * 0.5);
        centerY = static_cast<float>((static_cast<double>(maxY) + static_cast<double>(minY)) * 0.5);
    }
}

bool ForEachTemplateRecord(const std::string& path, const std::function<void(const TemplateLine&)>& visit)
{
    TextFileReader reader(path, TextFileReader::ByteOrderMark::Skip);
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
    TemplateBox box;
    loaded.readable = ForEachTemplateRecord(path, [&loaded, &box](const TemplateLine& record) {
        box.Add(record.scan);
        loaded.report.Add(record.scan, record.lineNumber);
        loaded.lines.push_back(record);
    });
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
    summary.box.Center(summary.centerX, summary.centerY);
    return summary;
}

} // namespace kestrovan
