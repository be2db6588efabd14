// Placing a copy from the preview, without a window: the anchor in the one motion both front ends use, what a press
// on the preview takes hold of, the turn handle, the moved centre's texts, and the map picture's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "OutpostTemplate.h"
#include "TempDir.h"
#include "preview/Footprint.h"
#include "preview/MapPicture.h"
#include "preview/PreviewHitTest.h"
#include "preview/PreviewSvg.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

/** The outpost template on disk, and where its copies go. */
struct Outpost
{
    TempDir dir;
    std::string templatePath = dir.Write("outpost007.sqf", kestrovan::testing::kOutpostTemplate);
    ParsedTemplate loaded = ParsedTemplate::Read(templatePath);

    BaseCopyRequest Request(float rotation, std::optional<MapPoint> anchor) const
    {
        BaseCopyRequest request;
        request.newCenter.x = 5000.0f;
        request.newCenter.y = YRule().ScriptY(2000.0); // script Y 13350
        request.rotation = rotation;
        request.anchor = anchor;
        request.heights = HeightMode::Shape;
        request.templatePath = templatePath;
        request.outputDirectory = dir.DirWithSeparator();
        return request;
    }
    std::string Write(const BaseCopyRequest& request) const
    {
        std::int32_t number = 0;
        const BaseCopyResult result = WriteBaseCopy(request, loaded, number);
        EXPECT_EQ(result.status, BaseCopyResult::Status::Created) << result.outcome.StatusLine();
        return ReadBytes(result.path);
    }
};

std::string HeaderOf(const std::string& copy)
{
    return copy.substr(0, copy.find("\r\n\r\n", 2) + 4);
}

} // namespace

TEST(AnchoredCopy, PutsTheAnchorAtTheNewCentreAndTurnsAboutIt)
{
    const struct
    {
        float rotation;
        const char* header;
        const char* body;
    } cases[] = {
        {0.0f,
         "\r\n// the anchor is            1400.0000 , 3800.0000\r\n"
         "// the calculated offset is 3600.0000 , 9550.0000\r\n"
         "// the new base center is   5000.0000 , 13350.0000\r\n\r\n",
         "_v = createVehicle [_t, [ 4600.0000 , 12550.0000, 0], [], 0, _m];\r\n"
         "_v setPos [ 5000.0000 , 13350.0000, 0];\r\n"},
        // The anchor stays at the new centre; the other position swings about it.
        {90.0f,
         "\r\n// the anchor is            1400.0000 , 3800.0000\r\n"
         "// the calculated offset is 3600.0000 , 9550.0000\r\n"
         "// the new base center is   5000.0000 , 13350.0000\r\n"
         "// the rotation is          90.0000 deg clockwise\r\n\r\n",
         "_v = createVehicle [_t, [ 4200.0000 , 13750.0000, 0], [], 0, _m];\r\n"
         "_v setPos [ 5000.0000 , 13350.0000, 0];\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        Outpost outpost;
        const std::string copy = outpost.Write(outpost.Request(c.rotation, MapPoint{1400.0, 3800.0}));
        EXPECT_EQ(HeaderOf(copy), c.header);
        EXPECT_NE(copy.find(c.body), std::string::npos) << copy;
    }
    // The header's column is the one the original centre's line keeps.
    EXPECT_EQ(std::string("// the anchor is            ").size(), std::string("// the original center is   ").size());
}

TEST(AnchoredCopy, WithoutAnAnchorTheCopyIsTheBoxCentresAndAnyPointMayBeTheAnchor)
{
    Outpost outpost;
    // No anchor: byte for byte the copy about the box's centre.
    BaseCopyRequest request = outpost.Request(0.0f, std::nullopt);
    request.heights = HeightMode::Ground;
    EXPECT_EQ(outpost.Write(request), kestrovan::testing::kOutpostCopy);
    // The box's centre chosen as the anchor moves every position alike, and says it is an anchor.
    request.anchor = MapPoint{1200.0, 3400.0};
    const std::string atCentre = outpost.Write(request);
    EXPECT_NE(atCentre.find("// the anchor is            1200.0000 , 3400.0000\r\n"), std::string::npos);
    EXPECT_EQ(atCentre.substr(atCentre.find("_v = ")),
              std::string(kestrovan::testing::kOutpostCopy)
                  .substr(std::string(kestrovan::testing::kOutpostCopy).find("_v = ")));
    // A point that is no position works as well, taken in single precision as positions are.
    EXPECT_EQ(CopyPivot(outpost.Request(0.0f, MapPoint{0.1, -7.3}), 1200.0f, 3400.0f).x, 0.1);
    EXPECT_EQ(MotionFor(outpost.Request(0.0f, MapPoint{0.1, -7.3}), 1200.0f, 3400.0f).centerX, 0.1f);
    EXPECT_EQ(CopyPivot(outpost.Request(0.0f, std::nullopt), 1200.0f, 3400.0f).y, 3400.0);
}

TEST(AnchoredCopy, HeightsKeepingTheShapeCountFromTheAnchorAndCopiesAtPointsShareIt)
{
    TempDir dir;
    const std::string path =
        dir.Write("tower001.sqf", "_o setPosASL [100, 200, 5];\r\n_p setPosASL [120, 200, 5];\r\n");
    const ParsedTemplate loaded = ParsedTemplate::Read(path);
    BaseCopyRequest request;
    request.templatePath = path;
    request.outputDirectory = dir.DirWithSeparator();
    request.heights = HeightMode::Shape;
    request.anchor = MapPoint{100.0, 200.0};
    std::int32_t number = 0;
    const BaseCopyResult result =
        WriteBaseCopiesAtPoints(request, {MapPoint{1000.0, 2000.0}, MapPoint{3000.0, 4000.0}}, loaded, number);
    ASSERT_EQ(result.status, BaseCopyResult::Status::Created);
    const std::string copies = ReadBytes(result.path);
    // Each copy puts the anchor on its point, and the ground's difference is taken there.
    for (const char* expected :
         {"// the anchor is            100.0000 , 200.0000\r\n// the calculated offset is 900.0000 , 1800.0000\r\n",
          "// the anchor is            100.0000 , 200.0000\r\n// the calculated offset is 2900.0000 , 3800.0000\r\n",
          "_o setPosASL [ 1000.0000 , 2000.0000, 5 + (getTerrainHeightASL [1000.0000, 2000.0000] - "
          "getTerrainHeightASL [100.0000, 200.0000])];",
          "_p setPosASL [ 3020.0000 , 4000.0000, 5"}) {
        EXPECT_NE(copies.find(expected), std::string::npos) << expected;
    }
}

namespace {

// A copy 40 by 20 metres at 10 pixels a metre, its centre at picture point 200 , 150, turned by turn degrees.
PreviewScene TurnedCopy(float turn)
{
    const Footprint original = TemplateFootprint({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {20, 10}}, {20, 10});
    BaseCopyRequest request;
    request.newCenter.x = 20.0f;
    request.newCenter.y = 10.0;
    request.rotation = turn;
    PreviewScene scene;
    scene.original = original;
    scene.copy = CopyFootprint(original, MotionFor(request, 20.0f, 10.0f));
    scene.showCopy = true;
    return scene;
}

ViewTransform TenPixelsAMetre()
{
    ViewTransform view;
    view.scale = 10.0;
    view.originX = 0.0;   // X 20 is at x 200
    view.originY = 250.0; // Y 10 is at y 150
    return view;
}

} // namespace

TEST(PreviewHitTest, APressTakesTheHandleTheCopyOrNothing)
{
    const ViewTransform view = TenPixelsAMetre();
    const PreviewScene upright = TurnedCopy(0.0f);
    // The north side's middle is at 200 , 50; the handle kHandleGap beyond it.
    const std::optional<ScreenPoint> handle = TurnHandleAt(upright, view);
    ASSERT_TRUE(handle.has_value());
    EXPECT_DOUBLE_EQ(handle->x, 200.0);
    EXPECT_DOUBLE_EQ(handle->y, 50.0 - preview::kHandleGap);
    // Turned a quarter clockwise, the north side faces east: its middle is at 300 , 150.
    const std::optional<ScreenPoint> east = TurnHandleAt(TurnedCopy(90.0f), view);
    ASSERT_TRUE(east.has_value());
    EXPECT_NEAR(east->x, 300.0 + preview::kHandleGap, 1e-9);
    EXPECT_NEAR(east->y, 150.0, 1e-9);

    const struct
    {
        float turn;
        ScreenPoint at;
        PreviewGrip grip;
    } presses[] = {
        {0.0f, {200.0, 50.0 - preview::kHandleGap + 5.0}, PreviewGrip::TurnHandle},
        {0.0f, {200.0, 150.0}, PreviewGrip::Copy},
        {0.0f, {399.0, 249.0}, PreviewGrip::Copy}, // a corner
        {0.0f, {403.0, 252.0}, PreviewGrip::Copy}, // beyond the corner, on its dot
        {0.0f, {410.0, 150.0}, PreviewGrip::None}, // east of the box
        {0.0f, {200.0, 50.0 - preview::kHandleGap - 12.0}, PreviewGrip::None},
        {90.0f, {300.0 + preview::kHandleGap, 153.0}, PreviewGrip::TurnHandle},
        {90.0f, {250.0, 300.0}, PreviewGrip::Copy}, // inside the turned box, outside the upright one
        {90.0f, {390.0, 60.0}, PreviewGrip::None},  // inside the upright box only
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(std::to_string(p.turn) + " at " + std::to_string(p.at.x) + ", " + std::to_string(p.at.y));
        EXPECT_EQ(GripAt(TurnedCopy(p.turn), view, p.at), p.grip);
    }
    // Without a copy drawn a press only pans.
    PreviewScene hidden = upright;
    hidden.showCopy = false;
    EXPECT_EQ(GripAt(hidden, view, {200.0, 150.0}), PreviewGrip::None);
    EXPECT_FALSE(TurnHandleAt(hidden, view).has_value());
}

TEST(PreviewHitTest, TheHandleTurnsByThePointersBearingInSteps)
{
    const struct
    {
        double degrees;
        double step;
        double snapped;
    } snaps[] = {{37.4, 1.0, 37.0},  {37.5, 1.0, 38.0}, {-90.0, 1.0, 270.0}, {359.6, 1.0, 0.0}, {52.0, 15.0, 45.0},
                 {53.0, 15.0, 60.0}, {-7.0, 15.0, 0.0}, {352.6, 15.0, 0.0},  {720.0, 15.0, 0.0}};
    for (const auto& s : snaps) {
        EXPECT_EQ(SnapTurn(s.degrees, s.step), s.snapped) << s.degrees << " by " << s.step;
    }
    EXPECT_DOUBLE_EQ(ScreenBearing({0, 0}, {0, -1}), 0.0);
    EXPECT_DOUBLE_EQ(ScreenBearing({0, 0}, {1, 0}), 90.0);
    EXPECT_DOUBLE_EQ(ScreenBearing({0, 0}, {-1, 0}), 270.0);

    // A drag started on a turned copy keeps the handle under the pointer: pointing where the handle is gives the
    // turn the copy has.
    const ViewTransform view = TenPixelsAMetre();
    for (const float turn : {0.0f, 30.0f, 200.0f}) {
        const PreviewScene scene = TurnedCopy(turn);
        const std::optional<TurnDrag> drag = TurnDrag::Start(scene, view);
        ASSERT_TRUE(drag.has_value());
        EXPECT_EQ(drag->TurnFor(*TurnHandleAt(scene, view), 1.0), turn);
        EXPECT_EQ(drag->TurnFor({drag->centre.x + 100.0, drag->centre.y}, 1.0), 90.0);
    }
    // About an anchor off the box's middle, the handle is not due north of it; the turn is still the pointer's.
    PreviewScene anchored = TurnedCopy(0.0f);
    const Footprint original = anchored.original;
    BaseCopyRequest request;
    request.newCenter.x = 20.0f;
    request.newCenter.y = 10.0;
    request.anchor = MapPoint{0.0, 0.0};
    anchored.copy = CopyFootprint(original, MotionFor(request, 20.0f, 10.0f));
    const std::optional<TurnDrag> drag = TurnDrag::Start(anchored, view);
    ASSERT_TRUE(drag.has_value());
    EXPECT_EQ(drag->TurnFor(*TurnHandleAt(anchored, view), 1.0), 0.0);
}

TEST(MapPicture, TheHeaderGivesTheSizeAndNonSquarePicturesAreRefused)
{
    TempDir dir;
    // The smallest headers that say a size: a PNG's signature and IHDR, a JPEG's start, an APP0 segment to pass over
    // and its frame header.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR\0\0\x08\0\0\0\x08\0", 16);
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 17);
    const struct
    {
        const char* name;
        std::string bytes;
        bool ok;
        int width;
        int height;
        const char* reason; // after "PATH: "
    } pictures[] = {
        {"map.png", png, true, 2048, 2048, ""},
        {"map.jpg", jpeg, true, 512, 256, ""},
        {"broken.png", "\x89PNG\r\n\x1a\nnothing more", false, 0, 0, "is not a PNG or JPEG picture"},
        {"text.png", "just text", false, 0, 0, "is not a PNG or JPEG picture"},
        {"empty.png", "", false, 0, 0, "is empty"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::string path = dir.Write(p.name, p.bytes);
        const PictureSize size = ReadPictureSize(path);
        EXPECT_EQ(size.ok, p.ok);
        EXPECT_EQ(size.width, p.width);
        EXPECT_EQ(size.height, p.height);
        EXPECT_EQ(size.reason, p.ok ? std::string() : path + ": " + p.reason);
    }
    EXPECT_EQ(ReadPictureSize(dir.File("missing.png")).reason, dir.File("missing.png") + ": no such file");
    EXPECT_EQ(MapShapeReason("m.jpg", 512, 256), "m.jpg: is 512 by 256 pixels, not square (a map picture covers "
                                                 "the terrain's square)");
    EXPECT_EQ(MapShapeReason("m.png", 2048, 2048), "");

    double metres = 0.0;
    EXPECT_TRUE(ReadMapSize(" 8192 ", metres));
    EXPECT_EQ(metres, 8192.0);
    EXPECT_TRUE(ReadMapSize("1.5e4", metres));
    for (const char* refused : {"0", "-5", "abc", "", "1e400", "12km"}) {
        EXPECT_FALSE(ReadMapSize(refused, metres)) << refused;
    }
}

TEST(MapPicture, TheSvgNamesThePictureFromItsOwnFolder)
{
#ifdef _WIN32
    EXPECT_EQ(PictureReference("C:\\maps\\terrain map.png", "C:\\out\\p.svg"), "../maps/terrain%20map.png");
    EXPECT_EQ(PictureReference("D:\\maps\\t.png", "C:\\out\\p.svg"), "file:///D:/maps/t.png");
#else
    EXPECT_EQ(PictureReference("/data/maps/terrain map.png", "/data/out/p.svg"), "../maps/terrain%20map.png");
    EXPECT_EQ(PictureReference("/data/out/t\xC3\xA9.jpg", "/data/out/p.svg"), "t%C3%A9.jpg");
#endif
    // Beneath the footprints, the square 0 to the size, faint.
    PreviewScene scene;
    scene.original = TemplateFootprint({{100, 100}, {300, 200}}, {200, 150});
    scene.map = {"/x/map.png", 1000.0};
    const std::string svg = PreviewSvgText(scene, 400, 300, "t", "map.png");
    const std::size_t image = svg.find("<image id=\"map\"");
    ASSERT_NE(image, std::string::npos);
    EXPECT_LT(image, svg.find("<g id=\"template\""));
    EXPECT_NE(svg.find("href=\"map.png\" xlink:href=\"map.png\""), std::string::npos);
    EXPECT_NE(svg.find("opacity=\"0.45\""), std::string::npos);
    EXPECT_EQ(svg.find("<image", image + 1), std::string::npos);
    EXPECT_EQ(PreviewSvgText(PreviewScene(), 400, 300, "t").find("<image"), std::string::npos);
}
