#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "preview/PreviewScene.h"
#include "preview/ViewTransform.h"
#include "template/MapPoint.h"
#include "template/YRule.h"

namespace kestrovan {

/**
 * The preview as a painter draws it: every mark in pixels, with its colour by role, made once from the scene and the
 * view, so that the window and the SVG file show one picture. Where the marks stand, how large they are and which
 * labels make room for the scale bar and the north arrow is decided here; a painter only maps roles to colours and
 * marks to its own strokes.
 */
struct PreviewDisplayList
{
    /** Whose colour a mark takes; each painter has its own ink and ground. */
    enum class Role : std::uint8_t
    {
        Ink,
        Ground,
        Copy,
        Point,
        LookAlike
    };

    /** A colour by role, at an opacity out of 255. */
    struct Paint
    {
        Role role = Role::Ink;
        int alpha = 255;
    };

    /** Dots of kDotSize pixels; the points stay the scene's, in script coordinates, for view to place. */
    struct Dots
    {
        Paint paint;
        const std::vector<MapPoint>* points = nullptr;
    };

    struct Box
    {
        Paint paint;
        std::array<ScreenPoint, 4> corners;
        double width = 1.0;
    };

    struct Cross
    {
        Paint paint;
        ScreenPoint middle;
        double arm = 0.0;
        double width = 1.0;
    };

    struct Ring
    {
        Paint paint;
        ScreenPoint middle;
        double radius = 0.0;
        double width = 1.0;
        bool filled = false; // with the ground
    };

    struct Segment
    {
        Paint paint;
        ScreenPoint from;
        ScreenPoint to;
        double width = 1.0;
    };

    /** Text: at is its left end on the baseline, or its top when it hangs; centred puts at in its middle. */
    struct Label
    {
        Paint paint;
        ScreenPoint at;
        std::string text;
        bool hangs = false;
        bool centred = false;
    };

    /** A template or its copy: the box, the cross at the centre and the dots. */
    struct FootprintMarks
    {
        Box box;
        Cross cross;
        Dots dots;
    };

    /** A bracket from left to left + length along base, its ends tick pixels high, with the length above. */
    struct ScaleBarMarks
    {
        double left = 0.0;
        double base = 0.0;
        double length = 0.0;
        double tick = 0.0;
        Label label;
    };

    /** A stalk from bottom up to top under a head from tip down to headBase, headHalf to each side; N below. */
    struct NorthArrowMarks
    {
        double x = 0.0;
        double tip = 0.0;
        double headBase = 0.0;
        double headHalf = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        Label label;
    };

    /** How a painter's text measures, for the labels that must not run under the scale bar or the north arrow. */
    struct Font
    {
        double ascent = 0.0;
        double height = 0.0;
        std::function<double(const std::string& text)> width;
    };

    /** What the marks are made for: the picture's size, the Y convention of the labels and the two fonts. */
    struct Frame
    {
        int width = 0;
        int height = 0;
        YRule yRule;
        Font gridFont;
        Font textFont;
        bool turnHandle = false; // the copy's handle, for a picture that can be turned by hand
    };

    /** The map picture's square, from 0 to its size on both axes, stretched over side pixels from topLeft. */
    struct MapMarks
    {
        ScreenPoint topLeft;
        double side = 0.0;
        double opacity = 1.0;
    };

    ViewTransform view;
    double gridSpacing = 0.0; // metres; 0 when no grid is drawn
    std::optional<MapMarks> map;
    std::vector<Segment> gridLines;
    std::vector<Label> gridLabels;
    std::optional<FootprintMarks> original;
    std::vector<Box> pointCopies;
    std::optional<FootprintMarks> copy;
    std::vector<Ring> anchor;
    std::optional<Segment> handleStalk;
    std::optional<Ring> handle;
    std::optional<Ring> firstPoint;
    std::optional<Dots> points;
    std::vector<Ring> lookAlikes;
    ScaleBarMarks scaleBar;
    NorthArrowMarks northArrow;

    // The marks of the scene at the view, for a picture of frame's size.
    static PreviewDisplayList Make(const PreviewScene& scene, const ViewTransform& view, const Frame& frame);
};

} // namespace kestrovan
