/*
 * Grows an upright box point by point; lists and other boxes are fed through the same single-point
 * step.
 */
#pragma once

#include <vector>

#include "template/MapPoint.h"

namespace kestrovan {

/** The smallest upright box around the points taken in so far. */
struct MapBounds
{
    bool any = false;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

    void Add(const MapPoint& point)
    {
        // The first point sets all four sides. Otherwise the initial zeros would pull a lone point
        // at 500, 700 into a box reaching back to 0, 0.
        if (!any) {
            minX = maxX = point.x;
            minY = maxY = point.y;
            any = true;
            return;
        }
        minX = point.x < minX ? point.x : minX;
        maxX = point.x > maxX ? point.x : maxX;
        minY = point.y < minY ? point.y : minY;
        maxY = point.y > maxY ? point.y : maxY;
    }
    void Add(const std::vector<MapPoint>& points)
    {
        for (const MapPoint& point : points) {
            Add(point);
        }
    }
    void Add(const MapBounds& other)
    {
        // An empty box is skipped because its zeros would count as a real point.
        if (other.any) {
            Add(MapPoint{other.minX, other.minY});
            Add(MapPoint{other.maxX, other.maxY});
        }
    }
};

} // namespace kestrovan
