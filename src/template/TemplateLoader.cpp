#include "template/TemplateLoader.h"

#include "template/TemplateLineParser.h"
#include "text/TextFileReader.h"

namespace kestrovan {

void TemplateBox::Add(const TemplateLine& record)
{
    if (!record.hasPosition) {
        return;
    }
    // The box starts from the first position, so no coordinate is too large for it.
    if (!any) {
        minX = maxX = record.x;
        minY = maxY = record.y;
        any = true;
        return;
    }
    if (record.x < minX) {
        minX = record.x;
    }
    if (maxX < record.x) {
        maxX = record.x;
    }
    if (record.y < minY) {
        minY = record.y;
    }
    if (maxY < record.y) {
        maxY = record.y;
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
    TextFileReader reader(path);
    TemplateLine record;
    // The reader drops empty lines itself, so empty text can only mean the end. Testing for it instead of AtEnd
    // also takes in a last line that has no line end.
    for (std::string line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
        ParseTemplateLine(record, line);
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
        box.Add(record);
        loaded.lines.push_back(record);
    });
    box.Center(loaded.centerX, loaded.centerY);
    return loaded;
}

TemplateSummary ScanTemplateFile(const std::string& path)
{
    TemplateSummary summary;
    summary.readable = ForEachTemplateRecord(path, [&summary](const TemplateLine& record) {
        summary.box.Add(record);
        ++summary.records;
    });
    summary.box.Center(summary.centerX, summary.centerY);
    return summary;
}

} // namespace kestrovan
