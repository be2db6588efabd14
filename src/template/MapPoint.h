#pragma once

namespace kestrovan {

/** A point in script coordinates, in metres: X grows to the east, Y to the north. */
struct MapPoint
{
    double x = 0.0;
    double y = 0.0;
};

} // namespace kestrovan
