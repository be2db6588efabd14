#include "preview/PreviewHitTest.h"

#include <cmath>
#include <vector>

namespace kestrovan {

namespace {

// The double nearest pi / 180.
constexpr double kRadiansPerDegree = 0.017453292519943295;

bool CopyDrawn(const PreviewScene& scene)
{
    return scene.showCopy && scene.copy.any;
}

double DistanceSquared(const ScreenPoint& a, const ScreenPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

std::optional<DotHit> NearestDot(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at,
                                 bool withPoints)
{
    std::optional<DotHit> hit;
    double best = preview::kHoverReach * preview::kHoverReach;
    const auto look = [&](const std::vector<MapPoint>& dots, DotHit::Layer layer) {
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const double distance = DistanceSquared(view.ToScreen(dots[i]), at);
            if (distance < best || (!hit && distance <= best)) {
                hit = DotHit{layer, i};
                best = distance;
            }
        }
    };
    look(scene.original.dots, DotHit::Layer::Template);
    if (scene.showCopy) {
        look(scene.copy.dots, DotHit::Layer::Copy);
    }
    if (withPoints) {
        look(scene.pointLine, DotHit::Layer::Point);
    }
    return hit;
}

std::optional<ScreenPoint> TurnHandleAt(const PreviewScene& scene, const ViewTransform& view)
{
    if (!CopyDrawn(scene)) {
        return std::nullopt;
    }
    // The corners go round the box from its south-west corner, so the north side runs from the third to the fourth.
    const ScreenPoint a = view.ToScreen(scene.copy.box[2]);
    const ScreenPoint b = view.ToScreen(scene.copy.box[3]);
    const double turn = scene.copy.turn * kRadiansPerDegree;
    // North turned clockwise by the copy's turn, on a picture whose y grows downwards.
    return ScreenPoint{(a.x + b.x) / 2.0 + std::sin(turn) * preview::kHandleGap,
                       (a.y + b.y) / 2.0 - std::cos(turn) * preview::kHandleGap};
}

bool InsideCopyBox(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at)
{
    if (!CopyDrawn(scene)) {
        return false;
    }
    // The box is convex: the point is inside when it is on the same side of every edge, or on one.
    bool anyLeft = false;
    bool anyRight = false;
    for (std::size_t i = 0; i < scene.copy.box.size(); ++i) {
        const ScreenPoint a = view.ToScreen(scene.copy.box[i]);
        const ScreenPoint b = view.ToScreen(scene.copy.box[(i + 1) % scene.copy.box.size()]);
        const double cross = (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
        anyLeft = anyLeft || cross > 0.0;
        anyRight = anyRight || cross < 0.0;
    }
    return !(anyLeft && anyRight);
}

PreviewGrip GripAt(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at)
{
    if (!CopyDrawn(scene)) {
        return PreviewGrip::None;
    }
    const std::optional<ScreenPoint> handle = TurnHandleAt(scene, view);
    if (handle && DistanceSquared(*handle, at) <= preview::kHandleReach * preview::kHandleReach) {
        return PreviewGrip::TurnHandle;
    }
    if (InsideCopyBox(scene, view, at)) {
        return PreviewGrip::Copy;
    }
    // A dot on the box's edge reaches beyond it; a copy's dot takes the copy even where a template's dot lies.
    for (const MapPoint& copyDot : scene.copy.dots) {
        if (DistanceSquared(view.ToScreen(copyDot), at) <= preview::kHoverReach * preview::kHoverReach) {
            return PreviewGrip::Copy;
        }
    }
    return PreviewGrip::None;
}

double ScreenBearing(const ScreenPoint& from, const ScreenPoint& to)
{
    const double bearing = std::atan2(to.x - from.x, from.y - to.y) / kRadiansPerDegree;
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

double SnapTurn(double degrees, double step)
{
    double snapped = step > 0.0 ? std::round(degrees / step) * step : degrees;
    snapped = std::fmod(snapped, 360.0);
    if (snapped < 0.0) {
        snapped += 360.0;
    }
    // fmod keeps -0 and a step may land on 360 by rounding.
    return snapped == 0.0 || snapped >= 360.0 ? 0.0 : snapped;
}

std::optional<TurnDrag> TurnDrag::Start(const PreviewScene& scene, const ViewTransform& view)
{
    const std::optional<ScreenPoint> handle = TurnHandleAt(scene, view);
    if (!handle) {
        return std::nullopt;
    }
    TurnDrag drag;
    drag.centre = view.ToScreen(scene.copy.center);
    drag.bearingAtNoTurn = ScreenBearing(drag.centre, *handle) - scene.copy.turn;
    return drag;
}

double TurnDrag::TurnFor(const ScreenPoint& pointer, double step) const
{
    return SnapTurn(ScreenBearing(centre, pointer) - bearingAtNoTurn, step);
}

} // namespace kestrovan
