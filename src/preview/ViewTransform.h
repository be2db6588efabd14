#pragma once

#include "template/MapBounds.h"
#include "template/MapPoint.h"

namespace kestrovan {

/** A point on a picture, in pixels: x grows to the right, y downwards. */
struct ScreenPoint
{
    double x = 0.0;
    double y = 0.0;
};

/**
 * Script coordinates to picture pixels with north up: one scale for both axes, and the picture's y flipped because
 * the script's Y grows to the north.
 */
struct ViewTransform
{
    double scale = 1.0;   // pixels per metre
    double originX = 0.0; // the picture x of script X 0
    double originY = 0.0; // the picture y of script Y 0

    ScreenPoint ToScreen(const MapPoint& point) const { return {originX + point.x * scale, originY - point.y * scale}; }
    MapPoint ToMap(const ScreenPoint& point) const
    {
        return {(point.x - originX) / scale, (originY - point.y) / scale};
    }
    // The same view magnified by factor, with the map point under the picture point staying there.
    ViewTransform ZoomedAbout(const ScreenPoint& point, double factor) const;

    // The view that shows the whole box as large as the picture allows, centred, with margin pixels on every
    // side. A box of no extent, or no box, is shown as a square of a few metres round its middle.
    static ViewTransform Fit(const MapBounds& bounds, double width, double height, double margin);
};

} // namespace kestrovan
