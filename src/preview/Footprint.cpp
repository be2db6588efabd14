#include "preview/Footprint.h"

#include <utility>

#include "text/FloatMath.h"

namespace kestrovan {

namespace {

MapPoint Moved(const MapPoint& point, const BaseMotion& motion)
{
    // Positions are single precision in the template and in the copy; the motion works on them as it writes them.
    float x = 0.0f;
    float y = 0.0f;
    motion.MovePosition(static_cast<float>(point.x), static_cast<float>(point.y), x, y);
    return {static_cast<double>(x), static_cast<double>(y)};
}

} // namespace

MapBounds Footprint::Bounds() const
{
    // The box holds every dot, turned with them in a copy, so its corners bound the footprint: the view is fitted
    // on every keystroke without going over every dot.
    MapBounds bounds;
    if (any) {
        for (const MapPoint& corner : box) {
            bounds.Add(corner);
        }
    }
    return bounds;
}

Footprint TemplateFootprint(std::vector<MapPoint> positions, MapPoint center)
{
    Footprint footprint;
    footprint.dots = std::move(positions);
    MapBounds bounds;
    bounds.Add(footprint.dots);
    footprint.any = bounds.any;
    footprint.box = {MapPoint{bounds.minX, bounds.minY}, MapPoint{bounds.maxX, bounds.minY},
                     MapPoint{bounds.maxX, bounds.maxY}, MapPoint{bounds.minX, bounds.maxY}};
    footprint.center = center;
    return footprint;
}

std::array<MapPoint, 4> CopyBox(const Footprint& original, const BaseMotion& motion)
{
    std::array<MapPoint, 4> box{};
    for (std::size_t i = 0; i < original.box.size(); ++i) {
        box[i] = Moved(original.box[i], motion);
    }
    return box;
}

Footprint CopyFootprint(const Footprint& original, const BaseMotion& motion)
{
    Footprint copy;
    copy.any = original.any;
    copy.dots.reserve(original.dots.size());
    for (const MapPoint& dot : original.dots) {
        copy.dots.push_back(Moved(dot, motion));
    }
    copy.box = CopyBox(original, motion);
    copy.center = {static_cast<double>(motion.newCenterX), static_cast<double>(motion.newCenterY)};
    copy.turn = motion.rotation.degrees;
    // Every moved coordinate grows steadily with X and with Y, so the corners of the box decide for all of them:
    // a copy that Generate would refuse as out of range is not drawn either.
    bool inRange = IsPrintable(motion.newCenterX) && IsPrintable(motion.newCenterY);
    for (const MapPoint& corner : copy.box) {
        inRange = inRange && IsPrintable(static_cast<float>(corner.x)) && IsPrintable(static_cast<float>(corner.y));
    }
    copy.inRange = inRange;
    return copy;
}

} // namespace kestrovan
