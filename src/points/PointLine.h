#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "template/MapPoint.h"
#include "text/Outcome.h"
#include "text/TextLines.h"

namespace kestrovan {

inline constexpr std::int32_t kMaxPointCount = 100000;

/** The outcome of one Make Points run: either the point lines or the one refusal line. */
struct PointLineResult
{
    Outcome outcome; // says nothing when the points are made
    TextLines lines;
    std::vector<MapPoint> points; // the listed points as numbers, for the preview
};

// The bearing from the first point to the last, in degrees clockwise from north, from 0 up to 360; 0 for a single
// point or when they coincide.
double LineBearing(const std::vector<MapPoint>& points);

// Points along a bearing (degrees clockwise from north), one step apart, in single precision.
PointLineResult MakePointLine(float originX, float originY, float distance, float angle, std::int32_t count);

} // namespace kestrovan
