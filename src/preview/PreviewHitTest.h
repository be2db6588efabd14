#pragma once

#include <cstddef>
#include <optional>

#include "preview/PreviewScene.h"
#include "preview/ViewTransform.h"

namespace kestrovan {

/** A dot of the preview: which layer it is drawn in and its place in that layer's list. */
struct DotHit
{
    enum class Layer
    {
        Template,
        Copy,
        Point
    };
    Layer layer = Layer::Template;
    std::size_t index = 0;
};

/** What a press of the left button on the preview takes hold of. */
enum class PreviewGrip
{
    None,       // the map: a drag pans
    TurnHandle, // the copy's turn handle: a drag turns the copy about its centre
    Copy        // the copy's box or one of its dots: a drag moves the copy
};

// The dot nearest the point within kHoverReach pixels, the copy and the point line looked at after the template; on
// a tie the layer looked at first keeps it, so that a copy in place names the template. withPoints leaves the point
// line out when false.
std::optional<DotHit> NearestDot(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at,
                                 bool withPoints = true);
// Where the copy's turn handle stands: kHandleGap pixels beyond the middle of its north side (the side that faced
// north before the turn), outwards. nullopt while no copy is drawn.
std::optional<ScreenPoint> TurnHandleAt(const PreviewScene& scene, const ViewTransform& view);
// Whether the point lies inside the copy's box (turned with it) as drawn; its edges count.
bool InsideCopyBox(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at);
// The handle first, then the copy's box and dots; anything else pans.
PreviewGrip GripAt(const PreviewScene& scene, const ViewTransform& view, const ScreenPoint& at);

// The bearing from one picture point to another in degrees clockwise from the picture's up, which is north.
double ScreenBearing(const ScreenPoint& from, const ScreenPoint& to);
// The angle rounded to a multiple of step degrees and brought into 0 to 360 (360 itself becomes 0).
double SnapTurn(double degrees, double step);

/**
 * A drag of the turn handle. The handle keeps its bearing from the copy's centre relative to the copy's turn, so
 * the turn for a pointer is its bearing from the centre less the bearing the handle has at no turn.
 */
struct TurnDrag
{
    ScreenPoint centre;           // the copy's centre on the picture, held for the drag
    double bearingAtNoTurn = 0.0; // of the handle from the centre, were the copy not turned

    // Starts on the scene as drawn; nullopt while no copy is drawn.
    static std::optional<TurnDrag> Start(const PreviewScene& scene, const ViewTransform& view);
    // The turn that puts the handle under the pointer, rounded to step degrees.
    double TurnFor(const ScreenPoint& pointer, double step) const;
};

} // namespace kestrovan
