/*
 * Collects the template's points through a callback that ForEachPoint runs for each one, widening
 * float to double without loss.
 */
#include "preview/TemplatePositions.h"

namespace kestrovan {

std::vector<MapPoint> TemplatePositions(const ParsedTemplate& parsed)
{
    std::vector<MapPoint> positions;
    positions.reserve(parsed.PositionCount());
    parsed.ForEachPoint([&positions](float x, float y) {
        positions.push_back({static_cast<double>(x), static_cast<double>(y)});
    });
    return positions;
}

} // namespace kestrovan
