#pragma once

#include <vector>

#include "template/LineScan.h"
#include "template/MapPoint.h"

namespace kestrovan {

/**
 * The smallest upright box around the points taken in so far, in script coordinates: the template's positions and
 * the preview's dots alike. A template's positions are floats; double holds each of them exactly, so the box, its
 * nearness and its centre come out as from the positions themselves.
 */
struct MapBounds
{
    bool any = false;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

    void Add(double x, double y);
    void Add(const MapPoint& point) { Add(point.x, point.y); }
    void Add(const std::vector<MapPoint>& points);
    void Add(const MapBounds& other);
    // Takes in every position of the line that moves whatever the rest of the file holds.
    void Add(const LineScan& scan);
    // Whether the point lies in the box grown by margin on every side.
    bool Near(double x, double y, double margin) const;
    // The middle of the box rounded to float, as a template's centre is, or (0, 0) when no point was taken in.
    void Center(float& centerX, float& centerY) const;
};

} // namespace kestrovan
