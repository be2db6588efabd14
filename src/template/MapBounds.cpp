/*
 * Grows a box point by point: every other Add overload hands its points to Add(x, y), whose first
 * call sets both corners and turns any on, and Near and Center read the result.
 */
#include "template/MapBounds.h"

namespace kestrovan {

void MapBounds::Add(double x, double y)
{
    // The box starts from the first point, so no coordinate is too large for it.
    if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
        return;
    }
    minX = x < minX ? x : minX;
    maxX = maxX < x ? x : maxX;
    minY = y < minY ? y : minY;
    maxY = maxY < y ? y : maxY;
}

void MapBounds::Add(const std::vector<MapPoint>& points)
{
    for (const MapPoint& point : points) {
        Add(point);
    }
}

void MapBounds::Add(const MapBounds& other)
{
    // Two opposite corners cover the whole of the other box; an empty one is skipped, since its
    // zeros would stretch this box to (0, 0).
    if (other.any) {
        Add(other.minX, other.minY);
        Add(other.maxX, other.maxY);
    }
}

void MapBounds::Add(const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        if (span.kind == LineSpan::Kind::Position && !span.Conditional()) {
            Add(span.first, span.second);
        }
    }
}

bool MapBounds::Near(double x, double y, double margin) const
{
    // With minX 100 and margin 5, x = 95 is still near.
    return any && x >= minX - margin && x <= maxX + margin && y >= minY - margin && y <= maxY + margin;
}

void MapBounds::Center(float& centerX, float& centerY) const
{
    centerX = 0.0f;
    centerY = 0.0f;
    if (any) {
        centerX = static_cast<float>((maxX + minX) * 0.5);
        centerY = static_cast<float>((maxY + minY) * 0.5);
    }
}

} // namespace kestrovan
