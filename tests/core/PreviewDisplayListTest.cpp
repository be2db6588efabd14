#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preview/Footprint.h"
#include "preview/PreviewDisplayList.h"
#include "preview/PreviewScene.h"
#include "preview/ViewTransform.h"

using namespace kestrovan;

namespace {

/** A rectangle of the picture. */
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

PreviewDisplayList::Font FixedFont(double ascent, double height, double perCharacter)
{
    PreviewDisplayList::Font font;
    font.ascent = ascent;
    font.height = height;
    font.width = [perCharacter](const std::string& text) { return static_cast<double>(text.size()) * perCharacter; };
    return font;
}

PreviewScene Scene()
{
    PreviewScene scene;
    scene.original = TemplateFootprint({{6100, 10240}, {6180, 10290}, {6030, 10200}}, {6105, 10245});
    return scene;
}

} // namespace

/** Wherever the grid's lines fall, and however wide the font, no label runs under the scale bar or the arrow. */
TEST(PreviewDisplayList, GridLabelsMakeRoomForTheScaleBarAndTheNorthArrow)
{
    struct Case
    {
        const char* name;
        PreviewDisplayList::Font font;
    };
    // Wide enough that "10300" reaches across the scale bar's label, as fonts on Windows do.
    const std::vector<Case> cases = {{"narrow", FixedFont(8, 10, 5)}, {"wide", FixedFont(11, 15, 9)}};
    const PreviewScene scene = Scene();
    for (const Case& c : cases) {
        int keptForRoom = 0;
        for (int height = 240; height < 420; height += 7) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(height) + " high");
            PreviewDisplayList::Frame frame;
            frame.width = 3 * height / 2;
            frame.height = height;
            frame.yRule = YRule{false};
            frame.gridFont = c.font;
            frame.textFont = c.font;
            const ViewTransform view = ViewTransform::Fit(scene.Bounds(), frame.width, height, preview::kMargin);
            const PreviewDisplayList list = PreviewDisplayList::Make(scene, view, frame);

            const PreviewDisplayList::ScaleBarMarks& bar = list.scaleBar;
            const Area scale{bar.left, bar.label.at.y - c.font.ascent,
                             bar.left + std::max(bar.length, c.font.width(bar.label.text)), bar.base};
            const PreviewDisplayList::NorthArrowMarks& north = list.northArrow;
            const Area arrow{north.x - north.headHalf, north.tip, north.x + north.headHalf,
                             north.label.at.y + c.font.height};
            std::size_t yLines = 0;
            for (const PreviewDisplayList::Segment& line : list.gridLines) {
                yLines += line.from.y == line.to.y && line.from.y > c.font.height + 2.0 ? 1 : 0;
            }
            std::size_t yLabels = 0;
            ASSERT_FALSE(list.gridLabels.empty());
            for (const PreviewDisplayList::Label& label : list.gridLabels) {
                const double top = label.hangs ? label.at.y : label.at.y - c.font.ascent;
                const Area area{label.at.x, top, label.at.x + c.font.width(label.text), top + c.font.ascent};
                EXPECT_FALSE(area.Meets(scale)) << label.text;
                EXPECT_FALSE(area.Meets(arrow)) << label.text;
                yLabels += label.hangs ? 0 : 1;
            }
            keptForRoom += yLabels < yLines ? 1 : 0;
        }
        // Some of these pictures put a Y value where the scale bar stands.
        EXPECT_GT(keptForRoom, 0) << c.name;
    }
}

/** The marks stand where the view puts the scene, and an empty scene has no grid. */
TEST(PreviewDisplayList, PlacesTheSceneAndLeavesAnEmptyPictureBare)
{
    PreviewScene scene = Scene();
    scene.anchor = MapPoint{6100, 10240};
    PreviewDisplayList::Frame frame;
    frame.width = 400;
    frame.height = 300;
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), 400, 300, preview::kMargin);
    const PreviewDisplayList list = PreviewDisplayList::Make(scene, view, frame);
    ASSERT_TRUE(list.original.has_value());
    EXPECT_EQ(list.original->dots.points, &scene.original.dots);
    EXPECT_EQ(list.original->cross.middle.x, view.ToScreen(scene.original.center).x);
    EXPECT_EQ(list.original->box.paint.alpha, 255); // full strength without a copy
    ASSERT_EQ(list.anchor.size(), 1u);
    EXPECT_EQ(list.anchor[0].middle.y, view.ToScreen(*scene.anchor).y);
    EXPECT_FALSE(list.copy.has_value());
    EXPECT_FALSE(list.handle.has_value());
    EXPECT_GT(list.gridSpacing, 0.0);
    EXPECT_FALSE(list.gridLines.empty());

    const PreviewDisplayList bare = PreviewDisplayList::Make(PreviewScene(), view, frame);
    EXPECT_TRUE(bare.gridLines.empty());
    EXPECT_TRUE(bare.gridLabels.empty());
    EXPECT_FALSE(bare.original.has_value());
    EXPECT_EQ(bare.scaleBar.base, 300 - bare.scaleBar.left); // the bar and the arrow stay
}

/** The grid's Y values are written in the chosen convention, so that a value read there can be typed. */
TEST(GridYLabel, FollowsTheYConvention)
{
    const struct
    {
        YRule rule;
        double scriptY;
        double spacing;
        const char* label;
    } cases[] = {
        {YRule{false}, 10300, 100, "10300"},
        {YRule{true, 15350}, 10300, 100, "5050"},
        {YRule{true, 15350}, 15350, 100, "0"},
        {YRule{true, 100}, 99.5, 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridYLabel(c.scriptY, c.spacing, c.rule), c.label) << c.scriptY;
    }
}
