#include "template/TemplateLoader.h"

#include "template/TemplateLineParser.h"
#include "text/TextFileReader.h"

namespace kestrovan {

LoadedTemplate LoadTemplateFile(const std::string& path)
{
    LoadedTemplate loaded;
    TextFileReader reader(path);
    loaded.readable = reader.IsOk();
    // A meaningful line is never empty, so empty text means the reader is done. This also keeps
    // a last line that has no line end after it.
    for (std::string line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
        TemplateLine record;
        ParseTemplateLine(record, line);
        loaded.lines.push_back(std::move(record));
    }
    reader.Close();
    ComputeTemplateCenter(loaded.lines, loaded.centerX, loaded.centerY);
    return loaded;
}

void ComputeTemplateCenter(const std::vector<TemplateLine>& lines, float& centerX, float& centerY)
{
    centerX = 0.0f;
    centerY = 0.0f;
    bool any = false;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (const auto& record : lines) {
        if (!record.hasPosition) {
            continue;
        }
        // The box starts from the first position, so no coordinate is too large for it.
        if (!any) {
            minX = maxX = record.x;
            minY = maxY = record.y;
            any = true;
            continue;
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
    if (any) {
        centerX = static_cast<float>((static_cast<double>(maxX) + static_cast<double>(minX)) * 0.5);
        centerY = static_cast<float>((static_cast<double>(maxY) + static_cast<double>(minY)) * 0.5);
    }
}

} // namespace kestrovan
