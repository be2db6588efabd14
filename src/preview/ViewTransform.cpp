#include "preview/ViewTransform.h"

#include <algorithm>

namespace kestrovan {

namespace {

// A single position, or a row of them, still gets a view of some metres round it.
constexpr double kSmallestExtent = 10.0;
// Zooming stops where pixels stand for nanometres or for whole continents.
constexpr double kSmallestScale = 1e-6;
constexpr double kLargestScale = 1e6;

} // namespace

ViewTransform ViewTransform::ZoomedAbout(const ScreenPoint& point, double factor) const
{
    const MapPoint fixed = ToMap(point);
    ViewTransform zoomed;
    zoomed.scale = std::clamp(scale * factor, kSmallestScale, kLargestScale);
    zoomed.originX = point.x - fixed.x * zoomed.scale;
    zoomed.originY = point.y + fixed.y * zoomed.scale;
    return zoomed;
}

ViewTransform ViewTransform::Fit(const MapBounds& bounds, double width, double height, double margin)
{
    const double middleX = bounds.any ? (bounds.minX + bounds.maxX) / 2.0 : 0.0;
    const double middleY = bounds.any ? (bounds.minY + bounds.maxY) / 2.0 : 0.0;
    const double extentX = bounds.any ? std::max(bounds.maxX - bounds.minX, kSmallestExtent) : kSmallestExtent;
    const double extentY = bounds.any ? std::max(bounds.maxY - bounds.minY, kSmallestExtent) : kSmallestExtent;
    const double usableWidth = std::max(width - 2.0 * margin, 1.0);
    const double usableHeight = std::max(height - 2.0 * margin, 1.0);

    ViewTransform view;
    view.scale = std::clamp(std::min(usableWidth / extentX, usableHeight / extentY), kSmallestScale, kLargestScale);
    view.originX = width / 2.0 - middleX * view.scale;
    view.originY = height / 2.0 + middleY * view.scale;
    return view;
}

} // namespace kestrovan
