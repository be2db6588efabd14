#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/Footprint.h"
#include "preview/MapPicture.h"
#include "template/MapBounds.h"
#include "template/MapPoint.h"
#include "template/YRule.h"

namespace kestrovan {

/** How the preview looks, the same in the window and in the SVG file. */
namespace preview {
inline constexpr double kMargin = 28.0;           // pixels between what is drawn and the picture's edge
inline constexpr double kScaleBarLongest = 140.0; // pixels; the bar takes the longest round length that fits
inline constexpr double kCrossArm = 7.0;          // pixels from a centre cross's middle to its ends
inline constexpr int kDotSize = 3;                // pixels across a position's dot
inline constexpr int kFaintAlpha = 110;           // of 255, for the template's footprint beneath the copy
// Two accents that keep their contrast on a light and on a dark background.
inline constexpr std::uint32_t kCopyColour = 0xE8710Au;      // orange: the copy
inline constexpr std::uint32_t kPointColour = 0x1E9BD7u;     // blue: the point line
inline constexpr std::uint32_t kLookAlikeColour = 0xD32F2Fu; // red: rings round arrays that look like positions
inline constexpr double kLookAlikeRing = 5.0;                // pixels: the radius of such a ring
inline constexpr double kGridMinimumGap = 70.0;              // pixels between two grid lines at the least
inline constexpr int kGridAlpha = 40;                        // of 255: the grid stays behind what is drawn
inline constexpr double kHoverReach = 5.0;                   // pixels from a dot within which hovering names it
inline constexpr double kAnchorRing = 6.0;                   // pixels: the radius of the ring round the anchor
inline constexpr double kHandleGap = 20.0;   // pixels from the middle of the copy's north side to the turn handle
inline constexpr double kHandleRadius = 6.0; // pixels: the turn handle's radius
inline constexpr double kHandleReach = 9.0;  // pixels from the handle's middle within which a press takes it
inline constexpr double kMapOpacity = 0.45;  // the map picture stays behind the grid and the dots
} // namespace preview

/** A round length of the map with the pixels it takes, for the scale bar. */
struct ScaleBar
{
    double metres = 0.0;
    double pixels = 0.0;
    std::string label; // "50 m", "2 km", "0.5 m"
};

// The longest of 1, 2 or 5 times a power of ten metres whose bar is at most longest pixels at the scale.
ScaleBar ChooseScaleBar(double pixelsPerMetre, double longest);
// The grid's spacing: the shortest of 1, 2 or 5 times a power of ten metres whose lines are at least
// minimumPixels apart at the scale; 0 for a scale that has none.
double ChooseGridSpacing(double pixelsPerMetre, double minimumPixels);
// The multiples of spacing from low to high, both included: where the grid's lines stand.
std::vector<double> GridValues(double low, double high, double spacing);
// A grid value as its label: whole metres, or the few decimals a small spacing needs.
std::string GridLabel(double value, double spacing);
// The label of the grid line at script Y, in the Y convention of rule, so that a value read there can be typed.
std::string GridYLabel(double scriptY, double spacing, const YRule& rule);

/** Everything the preview draws, in script coordinates. */
struct PreviewScene
{
    Footprint original; // the loaded template, drawn faint
    Footprint copy;     // the copy the fields ask for; drawn when showCopy
    bool showCopy = false;
    std::vector<MapPoint> pointLine; // the points list's points; the first is marked
    // Arrays that look like positions but will not move, drawn as red rings.
    std::vector<MapPoint> lookAlikes;
    // The boxes of the copies Generate at Points would write, one per listed point, drawn faint.
    std::vector<std::array<MapPoint, 4>> pointCopies;
    // The template's point that goes to the new centre, when one was chosen: ringed on the template, and on the
    // copy at its centre.
    std::optional<MapPoint> anchor;
    // The terrain's map beneath everything, when there is one.
    MapPicture map;

    // The box round all that is drawn, which the view fits; the map's square only when nothing else is drawn.
    MapBounds Bounds() const;
};

} // namespace kestrovan
