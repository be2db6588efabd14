#pragma once

#include <array>
#include <vector>

#include "template/BaseMotion.h"
#include "template/MapBounds.h"
#include "template/MapPoint.h"

namespace kestrovan {

/** Where a base stands on the map: its positions, the box around them and the centre the copy moves about. */
struct Footprint
{
    std::vector<MapPoint> dots;
    std::array<MapPoint, 4> box{}; // corners in order round the box; turned with the base in a copy
    MapPoint center;
    double turn = 0.0;   // degrees clockwise that a copy is turned by; 0 for the template
    bool any = false;    // false without a position: nothing to draw
    bool inRange = true; // false for a copy whose coordinates a file could not hold

    MapBounds Bounds() const;
};

// The template as loaded: its positions, their upright box and the centre that loading found.
Footprint TemplateFootprint(std::vector<MapPoint> positions, MapPoint center);
// The copy: every dot and corner moved as the copy moves its positions, the cross at the new centre. Out of range
// when Generate would refuse it.
Footprint CopyFootprint(const Footprint& original, const BaseMotion& motion);
// Only the box of that copy: its corners moved and turned as the copy moves its positions.
std::array<MapPoint, 4> CopyBox(const Footprint& original, const BaseMotion& motion);

} // namespace kestrovan
