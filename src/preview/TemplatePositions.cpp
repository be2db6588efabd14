#include "preview/TemplatePositions.h"

namespace kestrovan {

std::vector<MapPoint> TemplatePositions(const ParsedTemplate& parsed)
{
    std::vector<MapPoint> positions;
    positions.reserve(parsed.PositionCount());
    parsed.ForEachPosition([&positions](const ParsedTemplate::Position& position) {
        positions.push_back({static_cast<double>(position.x), static_cast<double>(position.y)});
    });
    return positions;
}

} // namespace kestrovan
