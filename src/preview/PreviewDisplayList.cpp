#include "preview/PreviewDisplayList.h"

#include <algorithm>

#include "preview/PreviewHitTest.h"

namespace kestrovan {

namespace {

using List = PreviewDisplayList;

// The scale bar at the bottom left: its left end and its base this far from the picture's edges, its ticks this
// high, its length this far above the base.
constexpr double kScaleInset = 12.0;
constexpr double kScaleTick = 5.0;
constexpr double kScaleLabelRise = 8.0;
// The north arrow at the top right: this far from the right edge, its head from 10 down to 20, the stalk from 16
// to 44, and N just below it.
constexpr double kNorthInset = 18.0;
constexpr double kNorthTip = 10.0;
constexpr double kNorthHeadBase = 20.0;
constexpr double kNorthHeadHalf = 5.0;
constexpr double kNorthTop = 16.0;
constexpr double kNorthBottom = 44.0;
constexpr double kNorthLabelGap = 2.0;
// The grid's labels stand this far inside the lines they name.
constexpr double kLabelGap = 2.0;
// Pixels at the grid's top left corner kept free of X values, where the Y values stand.
constexpr double kCornerWidth = 48.0;
// Room a label keeps from the scale bar and the north arrow.
constexpr double kLabelRoom = 3.0;

/** A rectangle of the picture, for what must not overlap. */
struct Area
{
    double left;
    double top;
    double right;
    double bottom;

    bool Meets(const Area& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

double WidthOf(const List::Font& font, const std::string& text)
{
    return font.width ? font.width(text) : 0.0;
}

List::FootprintMarks MarksOf(const Footprint& footprint, const ViewTransform& view, List::Paint paint)
{
    List::FootprintMarks marks;
    marks.box.paint = paint;
    for (std::size_t i = 0; i < footprint.box.size(); ++i) {
        marks.box.corners[i] = view.ToScreen(footprint.box[i]);
    }
    marks.cross = {paint, view.ToScreen(footprint.center), preview::kCrossArm, 1.5};
    marks.dots = {paint, &footprint.dots};
    return marks;
}

} // namespace

PreviewDisplayList PreviewDisplayList::Make(const PreviewScene& scene, const ViewTransform& view, const Frame& frame)
{
    PreviewDisplayList list;
    list.view = view;
    const double width = frame.width;
    const double height = frame.height;
    const Paint ink{Role::Ink, 255};
    const Paint faintInk{Role::Ink, preview::kFaintAlpha};
    const Paint copy{Role::Copy, 255};

    if (scene.map.Any()) {
        list.map = MapMarks{view.ToScreen({0.0, scene.map.sizeMetres}), scene.map.sizeMetres * view.scale,
                            preview::kMapOpacity};
    }

    // The scale bar and the north arrow first: the grid's labels make room for them.
    const ScaleBar bar = ChooseScaleBar(view.scale, preview::kScaleBarLongest);
    ScaleBarMarks& scale = list.scaleBar;
    scale.left = kScaleInset;
    scale.base = height - kScaleInset;
    scale.length = bar.pixels;
    scale.tick = kScaleTick;
    scale.label = {ink, {scale.left, scale.base - kScaleLabelRise}, bar.label, false, false};
    const Area scaleArea{scale.left - kLabelRoom, scale.label.at.y - frame.textFont.ascent - kLabelRoom,
                         scale.left + std::max(scale.length, WidthOf(frame.textFont, bar.label)) + kLabelRoom,
                         scale.base + kLabelRoom};
    NorthArrowMarks& north = list.northArrow;
    north.x = width - kNorthInset;
    north.tip = kNorthTip;
    north.headBase = kNorthHeadBase;
    north.headHalf = kNorthHeadHalf;
    north.top = kNorthTop;
    north.bottom = kNorthBottom;
    north.label = {ink, {north.x, kNorthBottom + kNorthLabelGap}, "N", true, true};
    const double northHalf = std::max(kNorthHeadHalf, WidthOf(frame.textFont, "N") / 2.0);
    const Area northArea{north.x - northHalf - kLabelRoom, 0.0, north.x + northHalf + kLabelRoom,
                         north.label.at.y + frame.textFont.height + kLabelRoom};

    // An empty picture stays empty: a grid alone would say nothing.
    if (scene.Bounds().any) {
        list.gridSpacing = ChooseGridSpacing(view.scale, preview::kGridMinimumGap);
        const MapPoint topLeft = view.ToMap({0.0, 0.0});
        const MapPoint bottomRight = view.ToMap({width, height});
        const Paint line{Role::Ink, preview::kGridAlpha};
        const Paint label = faintInk;
        const Font& font = frame.gridFont;
        for (const double x : GridValues(topLeft.x, bottomRight.x, list.gridSpacing)) {
            const double at = view.ToScreen({x, 0.0}).x;
            list.gridLines.push_back({line, {at, 0.0}, {at, height}, 1.0});
            std::string text = GridLabel(x, list.gridSpacing);
            const Area area{at + kLabelGap, 1.0, at + kLabelGap + WidthOf(font, text), 1.0 + font.height};
            if (at > kCornerWidth && !area.Meets(northArea)) {
                list.gridLabels.push_back({label, {at + kLabelGap, 1.0}, std::move(text), true, false});
            }
        }
        for (const double y : GridValues(bottomRight.y, topLeft.y, list.gridSpacing)) {
            const double at = view.ToScreen({0.0, y}).y;
            list.gridLines.push_back({line, {0.0, at}, {width, at}, 1.0});
            std::string text = GridYLabel(y, list.gridSpacing, frame.yRule);
            const double baseline = at - kLabelGap;
            const Area area{kLabelGap, baseline - font.ascent, kLabelGap + WidthOf(font, text), baseline};
            if (at > font.height + kLabelGap && !area.Meets(scaleArea)) {
                list.gridLabels.push_back({label, {kLabelGap, baseline}, std::move(text), false, false});
            }
        }
    }

    if (scene.original.any) {
        // The template goes faint once a copy stands beside it.
        list.original = MarksOf(scene.original, view, scene.showCopy ? faintInk : ink);
    }
    for (const auto& box : scene.pointCopies) {
        Box marks;
        marks.paint = {Role::Copy, preview::kFaintAlpha};
        for (std::size_t i = 0; i < box.size(); ++i) {
            marks.corners[i] = view.ToScreen(box[i]);
        }
        list.pointCopies.push_back(marks);
    }
    if (scene.showCopy && scene.copy.any) {
        list.copy = MarksOf(scene.copy, view, copy);
    }
    if (scene.anchor && scene.original.any) {
        list.anchor.push_back({ink, view.ToScreen(*scene.anchor), preview::kAnchorRing, 1.5, false});
        if (scene.showCopy) {
            list.anchor.push_back({copy, view.ToScreen(scene.copy.center), preview::kAnchorRing, 1.5, false});
        }
    }
    if (frame.turnHandle) {
        if (const std::optional<ScreenPoint> handle = TurnHandleAt(scene, view)) {
            // A stalk from the north side's middle to a round knob.
            const ScreenPoint a = view.ToScreen(scene.copy.box[2]);
            const ScreenPoint b = view.ToScreen(scene.copy.box[3]);
            list.handleStalk = Segment{copy, {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, *handle, 1.0};
            list.handle = Ring{copy, *handle, preview::kHandleRadius, 2.0, true};
        }
    }
    if (!scene.pointLine.empty()) {
        const Paint point{Role::Point, 255};
        list.firstPoint = Ring{point, view.ToScreen(scene.pointLine.front()), preview::kCrossArm, 1.5, false};
        list.points = Dots{point, &scene.pointLine};
    }
    for (const MapPoint& lookAlike : scene.lookAlikes) {
        list.lookAlikes.push_back(
            {{Role::LookAlike, 255}, view.ToScreen(lookAlike), preview::kLookAlikeRing, 1.5, false});
    }
    return list;
}

} // namespace kestrovan
