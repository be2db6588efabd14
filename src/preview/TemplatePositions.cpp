#include "preview/TemplatePositions.h"

namespace kestrovan {

std::vector<MapPoint> TemplatePositions(const std::vector<TemplateLine>& lines)
{
    std::vector<MapPoint> positions;
    for (const TemplateLine& line : lines) {
        for (const LineSpan& span : line.scan.spans) {
            if (span.kind == LineSpan::Kind::Position) {
                positions.push_back({static_cast<double>(span.first), static_cast<double>(span.second)});
            }
        }
    }
    return positions;
}

std::vector<MapPoint> TemplatePositions(const ParsedTemplate& parsed)
{
    std::vector<MapPoint> positions;
    parsed.ForEachPosition([&positions](float x, float y) {
        positions.push_back({static_cast<double>(x), static_cast<double>(y)});
    });
    return positions;
}

} // namespace kestrovan
