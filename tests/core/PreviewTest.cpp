/*
 * Checks the preview against what Generate puts on disk. A small template text is written to a
 * temporary folder and parsed, its positions become the footprint of the original, and the same
 * request that drives the copy writer is turned into a motion that carries this footprint to its
 * new place. Dots, box and centre are then compared with the written copy, with the fitted view
 * and with the SVG text, which a small XML reader takes apart into elements. Tests that touch the
 * disk own their temporary folder. The element list given to the reader has to be empty before
 * each call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FailingFileSystem.h"
#include "PreviewScenes.h"
#include "ReferenceTemplate.h"
#include "TempDir.h"
#include "points/PointLine.h"
#include "preview/Footprint.h"
#include "preview/PreviewScene.h"
#include "preview/PreviewSvg.h"
#include "preview/TemplatePositions.h"
#include "preview/ViewTransform.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/NumberText.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::SceneWithCopy;
using kestrovan::testing::TempDir;

namespace {

// A base with positions of every shape the scanner moves, spread unevenly so that box and centre differ.
const std::string kCamp = "// camp\r\n"
                          "_hq = createVehicle [\"Land_Cargo_HQ\", [6100, 10240, 0], [], 0, \"NONE\"];\r\n"
                          "_hq setPos [6100.5, 10250.25, 0]; _m setMarkerPos [6140, 10262.5];\r\n"
                          "\"Flag\" createVehicle [6090.75, 10231, 0]; // setPos [1, 2, 0] stays a comment\r\n"
                          "_lamp setPos (_hq modelToWorld [3, -2, 0]);\r\n"
                          "_v setDir 341.1;\r\n";

// Goes through a real file, so the text is parsed from disk as in the program. The default name is
// relied on: the copy test builds its template path from camp001.sqf, and the two have to stay the
// same.
ParsedTemplate Load(const TempDir& dir, const std::string& text, const std::string& name = "camp001.sqf")
{
    return ParsedTemplate::Read(dir.Write(name, text));
}

std::string Trimmed(const std::string& text)
{
    return std::string(TrimWhiteSpace(text));
}

// The X and Y texts of every position the copy holds, in file order, as Generate wrote them, read back by the
// reference reading.
std::vector<std::pair<std::string, std::string>> WrittenPositions(const std::string& copyPath)
{
    std::vector<std::pair<std::string, std::string>> written;
    // The copy is read by the reference reader, not by the code under test, so an error shared by
    // preview and writer can still show up here.
    for (const reference::TemplateLine& line : reference::LoadTemplateFile(copyPath).lines) {
        for (const LineSpan& span : line.scan.spans) {
            if (span.kind != LineSpan::Kind::Position) {
                continue;
            }
            const std::string text = line.text.substr(span.begin, span.end - span.begin);
            // A position span covers the X and Y texts with one comma between them: "6100, 10240"
            // gives "6100" and, after trimming, "10240". The brackets and the height are outside
            // the span.
            const auto comma = text.find(',');
            written.emplace_back(Trimmed(text.substr(0, comma)), Trimmed(text.substr(comma + 1)));
        }
    }
    return written;
}

// Coordinates are compared exactly, which works because the sample numbers are whole or end in
// quarters and halves, all of which binary floating point holds without rounding.
TEST(TemplateFootprint, HoldsEveryMovedPositionItsBoxAndCentre)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<MapPoint> dots;
        MapBounds box;
    };
    // For the camp text the four positions span X 6090.75 to 6140 and Y 10231 to 10262.5, so the
    // centre is (6115.375, 10246.75). The mean of the four dots would lie elsewhere, which tells a
    // box middle from an average.
    const Case cases[] = {
        {"every command shape; comments and unmovable positions left out",
         kCamp,
         {{6100, 10240}, {6100.5, 10250.25}, {6140, 10262.5}, {6090.75, 10231}},
         {true, 6090.75, 6140, 10231, 10262.5}},
        {"one position: a box of no size", "_v setPos [-5, 7.5, 0];\r\n", {{-5, 7.5}}, {true, -5, -5, 7.5, 7.5}},
        {"several on one line, in line order",
         "_a setPos [3, 4]; _b setPos [1, 2]; _c setPos [2, 9];\r\n",
         {{3, 4}, {1, 2}, {2, 9}},
         {true, 1, 3, 2, 9}},
        {"nothing that moves", "_v setPos _p;\r\nhint \"setPos (_p)\";\r\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ParsedTemplate loaded = Load(dir, c.text);
        const Footprint footprint = TemplateFootprint(TemplatePositions(loaded), {loaded.CenterX(), loaded.CenterY()});
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(footprint.dots.size(), c.dots.size());
        for (std::size_t i = 0; i < c.dots.size(); ++i) {
            EXPECT_EQ(footprint.dots[i].x, c.dots[i].x) << i;
            EXPECT_EQ(footprint.dots[i].y, c.dots[i].y) << i;
        }
        EXPECT_EQ(footprint.any, c.box.any);
        // Without a movable position there is no box to compare, so only the missing bounds are
        // checked and the corner and centre checks are skipped.
        if (!c.box.any) {
            EXPECT_FALSE(footprint.Bounds().any);
            continue;
        }
        // Corners round the box, and the cross at the centre that loading found: the middle of the box.
        const MapPoint corners[] = {
            {c.box.minX, c.box.minY}, {c.box.maxX, c.box.minY}, {c.box.maxX, c.box.maxY}, {c.box.minX, c.box.maxY}};
        // The corners run from the lowest X and Y along the bottom edge, then up and back. The
        // copy test builds on this order: corners 0 and 1 give the width, corners 0 and 2 a
        // diagonal.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(footprint.box[i].x, corners[i].x) << i;
            EXPECT_EQ(footprint.box[i].y, corners[i].y) << i;
        }
        EXPECT_EQ(footprint.center.x, (c.box.minX + c.box.maxX) / 2);
        EXPECT_EQ(footprint.center.y, (c.box.minY + c.box.maxY) / 2);
    }
}

// Runs the preview and the real writer from one request and compares the results as text, so a
// difference in the last printed digit between picture and file is caught.
TEST(CopyFootprint, DotsAreThePositionsGenerateWrites)
{
    struct Case
    {
        const char* name;
        float x;
        double typedY;
        YRule origin;
        float rotation;
    };
    // With this switched off the typed Y is already the script Y. The quarter turn case needs
    // that: its typed centre (6115.375, 10246.75) is the centre of the camp itself, so the base
    // turns without moving.
    YRule southToNorth;
    southToNorth.countsFromNorth = false;
    const Case cases[] = {
        {"moved only", 5000.0f, 2000.0, YRule(), 0.0f},
        {"moved and turned by an odd angle", 5000.0f, 2000.0, YRule(), 37.5f},
        {"in place, a quarter turn", 6115.375f, 10246.75, southToNorth, 90.0f},
        {"turned backwards far away, Y from the south", -12345.678f, 98765.4321, southToNorth, -123.456f},
        {"a whole turn is no turn", 100.25f, 0.5, YRule(), 720.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The copy gets a folder of its own, apart from the template it is made from.
        std::filesystem::create_directory(dir.Path() / "Output");
        BaseCopyRequest request;
        const ParsedTemplate loaded = Load(dir, kCamp);
        request.newCenter.x = c.x;
        // The typed Y is turned into script Y before it enters the request, since both the writer
        // and the motion work on script coordinates.
        request.newCenter.y = c.origin.ScriptY(c.typedY);
        request.rotation = c.rotation;
        request.templatePath = dir.File("camp001.sqf");
        request.outputDirectory = dir.File("Output") + "/";
        std::int32_t number = 0;
        const BaseCopyResult result = WriteBaseCopy(request, loaded, number);
        // Without a created file there is nothing to read back, so the case ends here and shows
        // the status line of the writer.
        ASSERT_EQ(result.status, BaseCopyResult::Status::Created) << result.outcome.StatusLine();

        const Footprint original = TemplateFootprint(TemplatePositions(loaded), {loaded.CenterX(), loaded.CenterY()});
        // The motion comes from the very request given to the writer and from the centre of the
        // loaded template. A separate calculation here could agree with the preview and still miss
        // the file.
        const Footprint copy = CopyFootprint(original, MotionFor(request, loaded.CenterX(), loaded.CenterY()));
        const auto written = WrittenPositions(result.path);
        ASSERT_EQ(copy.dots.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            // The dot is narrowed to float and formatted with the formatter for script numbers
            // before the texts are compared. Comparing the unrounded values would ask for digits
            // the file does not hold.
            EXPECT_EQ(FormatCoordinate(static_cast<float>(copy.dots[i].x)), written[i].first) << i;
            EXPECT_EQ(FormatCoordinate(static_cast<float>(copy.dots[i].y)), written[i].second) << i;
        }
        EXPECT_TRUE(copy.inRange);
        // The centre is compared exactly with the one the writer reports, so both have to round it
        // in the same way.
        EXPECT_EQ(copy.center.x, result.newCenterX);
        EXPECT_EQ(copy.center.y, result.newCenterY);
        // The box turns with the base: its sides keep their lengths, and its middle is the new centre.
        const double side = std::hypot(copy.box[1].x - copy.box[0].x, copy.box[1].y - copy.box[0].y);
        // For the camp the side from corner 0 to corner 1 is 6140 - 6090.75 = 49.25 long, and the
        // distance between the corners stays that at any angle. The tolerance leaves room for
        // coordinates held as float: near 98765 a float moves in steps of 1/128, a little under
        // 0.01.
        EXPECT_NEAR(side, original.box[1].x - original.box[0].x, 1e-2);
        EXPECT_NEAR((copy.box[0].x + copy.box[2].x) / 2, copy.center.x, 1e-2);
        EXPECT_NEAR((copy.box[0].y + copy.box[2].y) / 2, copy.center.y, 1e-2);
    }
}

// Ties the range flag of the preview to centres far outside a usable map, on both sides of zero
// and close to the largest float. Only the X of the centre changes between the rounds; the rest of
// the request keeps its defaults.
TEST(CopyFootprint, ACopyGenerateRefusesIsOutOfRange)
{
    TempDir dir;
    const ParsedTemplate loaded = Load(dir, kCamp);
    const Footprint original = TemplateFootprint(TemplatePositions(loaded), {loaded.CenterX(), loaded.CenterY()});
    BaseCopyRequest request;
    for (const float x : {1e30f, -1e30f, 3e38f}) {
        request.newCenter.x = x;
        EXPECT_FALSE(CopyFootprint(original, MotionFor(request, loaded.CenterX(), loaded.CenterY())).inRange) << x;
    }
    // A million is far off the map but still accepted, so the flag marks numbers too large to
    // write and not merely a base placed outside the terrain.
    request.newCenter.x = 1e6f;
    EXPECT_TRUE(CopyFootprint(original, MotionFor(request, loaded.CenterX(), loaded.CenterY())).inRange);
}

// The scale is the smaller of the two ratios of free pixels to box size, so the whole box fits.
// The wide box gives 500 / 1000 = 0.5 across and 360 / 100 = 3.6 upwards, and 0.5 is taken.
TEST(ViewTransform, FitsTheBoxNorthUpWithTheMargin)
{
    struct Case
    {
        const char* name;
        MapBounds box;
        double width;
        double height;
        double scale; // pixels per metre
    };
    // The last two rows use the ten metre box. For one position the picture has 100 free pixels
    // across and 200 upwards, and 100 / 10 = 10 wins; with nothing to show the sides are swapped
    // and the height decides with the same result.
    const Case cases[] = {
        // 1000 m across, 100 m high, in 540 x 400 pixels less 20 each side: the width decides.
        {"wide", {true, 5000, 6000, 2000, 2100}, 540, 400, 0.5},
        // 100 m across, 1000 m high: the height decides.
        {"tall", {true, -50, 50, -300, 700}, 540, 400, 0.36},
        // A single position is shown as a box of ten metres.
        {"one position", {true, 7, 7, 9, 9}, 140, 240, 10.0},
        {"nothing", {}, 240, 140, 10.0},
    };
    const double margin = 20.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewTransform view = ViewTransform::Fit(c.box, c.width, c.height, margin);
        EXPECT_NEAR(view.scale, c.scale, 1e-12);
        const double middleX = (c.box.minX + c.box.maxX) / 2;
        const double middleY = (c.box.minY + c.box.maxY) / 2;
        const ScreenPoint middle = view.ToScreen({middleX, middleY});
        EXPECT_NEAR(middle.x, c.width / 2, 1e-9);
        EXPECT_NEAR(middle.y, c.height / 2, 1e-9);
        // North up: the box's top edge (largest Y) is higher on the picture than its bottom edge.
        const ScreenPoint topLeft = view.ToScreen({c.box.minX, c.box.maxY});
        const ScreenPoint bottomRight = view.ToScreen({c.box.maxX, c.box.minY});
        // Equality is allowed because a box of no size puts both corners on the same pixel, in the
        // middle of the picture.
        EXPECT_LE(topLeft.y, bottomRight.y);
        EXPECT_LE(topLeft.x, bottomRight.x);
        // Everything inside the margin, and the deciding side right at it.
        EXPECT_GE(topLeft.x, margin - 1e-9);
        EXPECT_GE(topLeft.y, margin - 1e-9);
        EXPECT_LE(bottomRight.x, c.width - margin + 1e-9);
        EXPECT_LE(bottomRight.y, c.height - margin + 1e-9);
    }
    // The first two rows are used again by index, so their order matters. In the wide one the left
    // edge lands at 270 + (5000 - 5500) * 0.5 = 20, and in the tall one the top edge at 200 - (700
    // - 200) * 0.36 = 20, both exactly the margin.
    const ViewTransform wide = ViewTransform::Fit(cases[0].box, 540, 400, margin);
    EXPECT_NEAR(wide.ToScreen({5000, 2050}).x, margin, 1e-9);
    const ViewTransform tall = ViewTransform::Fit(cases[1].box, 540, 400, margin);
    EXPECT_NEAR(tall.ToScreen({0, 700}).y, margin, 1e-9);
}

// Every zoom starts from the fitted view and not from the previous zoom, so rounding does not add
// up over the rounds.
TEST(ViewTransform, ZoomKeepsThePointUnderTheCursor)
{
    const ViewTransform fitted = ViewTransform::Fit({true, 6000, 6200, 10200, 10300}, 600, 300, 28);
    // The last cursor lies outside the 600 x 300 picture. The rule holds there too, as zooming is
    // plain arithmetic on the cursor position.
    const ScreenPoint cursors[] = {{0, 0}, {123.5, 77.25}, {600, 300}, {-40, 512}};
    // The factors 8 and 0.01 also show that the zoom itself sets no limits: the scale has to be
    // exactly the product, here 2.44 * 0.01 = 0.0244 for the smallest.
    for (const double factor : {1.25, 1.0 / 1.25, 8.0, 0.01}) {
        for (const ScreenPoint& cursor : cursors) {
            const MapPoint under = fitted.ToMap(cursor);
            const ViewTransform zoomed = fitted.ZoomedAbout(cursor, factor);
            EXPECT_NEAR(zoomed.scale, fitted.scale * factor, 1e-12);
            const ScreenPoint again = zoomed.ToScreen(under);
            EXPECT_NEAR(again.x, cursor.x, 1e-6) << factor;
            EXPECT_NEAR(again.y, cursor.y, 1e-6) << factor;
        }
    }
}

// Lengths go in steps of 1, 2 and 5 times a power of ten. At 0.6 pixels per metre 140 pixels cover
// 233 m, so 200 m (120 pixels) is taken, as 500 m would need 300.
TEST(ScaleBar, TakesTheLongestRoundLengthThatFits)
{
    struct Case
    {
        double pixelsPerMetre;
        double metres;
        const char* label;
    };
    const Case cases[] = {
        {1.0, 100, "100 m"},   {0.9, 100, "100 m"},       {0.6, 200, "200 m"}, {0.25, 500, "500 m"},
        {0.1, 1000, "1 km"},   {0.001, 100000, "100 km"}, {30.0, 2, "2 m"},    {100.0, 1, "1 m"},
        {150.0, 0.5, "0.5 m"}, {2000.0, 0.05, "0.05 m"},
    };
    for (const Case& c : cases) {
        const ScaleBar bar = ChooseScaleBar(c.pixelsPerMetre, 140.0);
        EXPECT_DOUBLE_EQ(bar.metres, c.metres) << c.pixelsPerMetre;
        EXPECT_EQ(bar.label, c.label) << c.pixelsPerMetre;
        EXPECT_LE(bar.pixels, 140.0 + 1e-9);
        // The lower bound catches a bar that is a step too short by far. Neighbouring lengths
        // differ by a factor of at most 2.5, so a correct bar stays well above a fifth of the
        // room.
        EXPECT_GT(bar.pixels, 140.0 / 5.0 - 1e-9);
    }
    // A scale of zero has no length that would fit, and the result is a bar without a label
    // instead of a division by zero.
    EXPECT_EQ(ChooseScaleBar(0.0, 140.0).label, "");
}

// The points drawn in the preview and the text lines given to the user have to be the same list,
// entry by entry, so each point is formatted again and compared with its line.
TEST(PointLine, ListsItsPointsAsNumbersToo)
{
    const PointLineResult line = MakePointLine(-5.5f, 3.25f, 2.5f, 135.0f, 12);
    ASSERT_EQ(line.points.size(), line.lines.size());
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        EXPECT_EQ(FormatCoordinatePair(static_cast<float>(line.points[i].x), static_cast<float>(line.points[i].y)),
                  line.lines[i]);
    }
    // A negative third argument yields no points, so the preview has nothing to draw for it.
    EXPECT_TRUE(MakePointLine(0, 0, -1, 0, 3).points.empty());
}

/** An XML element as the small reader below sees it. */
struct Element
{
    std::string name;
    // Keeps the space in front of the first attribute, which the attribute lookup below needs to
    // find a name at its start. For the root element the parent name is empty.
    std::string attributes;
    std::string parent;
};

// A strict reader for the subset of XML the preview writes: a declaration, then nested elements with quoted
// attributes and text without markup. It fails on anything unbalanced or unescaped.
bool ReadXml(const std::string& text, std::vector<Element>& elements, std::string& error)
{
    // Has to be the very first bytes of the text. A shorter text also compares unequal, so it is
    // refused without reading past its end.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (text.compare(0, declaration.size(), declaration) != 0) {
        error = "no declaration";
        return false;
    }
    // Names of the elements opened and not yet closed, innermost last. It supplies the parent of a
    // new element and the name that the next closing tag has to carry.
    std::vector<std::string> open;
    std::size_t i = declaration.size();
    while (i < text.size()) {
        // Text between tags is walked one character at a time. Only the five predefined entities
        // may follow an ampersand, and numeric references are refused. Line breaks outside the
        // root pass, as plain text is not tied to an element.
        if (text[i] != '<') {
            if (text[i] == '>' || (text[i] == '&' && text.compare(i, 5, "&amp;") != 0 &&
                                   text.compare(i, 4, "&lt;") != 0 && text.compare(i, 4, "&gt;") != 0 &&
                                   text.compare(i, 6, "&quot;") != 0 && text.compare(i, 6, "&apos;") != 0)) {
                error = "unescaped text at " + std::to_string(i);
                return false;
            }
            ++i;
            continue;
        }
        // The first > ends the tag even inside quotes. A value with one raw > is therefore cut in
        // the middle and fails further down on its odd number of quotes.
        const std::size_t end = text.find('>', i);
        if (end == std::string::npos) {
            error = "unclosed tag";
            return false;
        }
        std::string tag = text.substr(i + 1, end - i - 1);
        i = end + 1;
        if (!tag.empty() && tag[0] == '/') {
            // The name has to equal the innermost open one to the letter, so crossed tags such as
            // <a><b></a></b> fail at the first closing tag.
            if (open.empty() || open.back() != tag.substr(1)) {
                error = "mismatched </" + tag.substr(1) + ">";
                return false;
            }
            open.pop_back();
            continue;
        }
        // A tag like <rect .../> opens nothing. Its slash is cut off before the split, so it ends
        // up neither in the name nor in the attributes, and the element is not pushed as a
        // possible parent.
        const bool empty = !tag.empty() && tag.back() == '/';
        if (empty) {
            tag.pop_back();
        }
        const std::size_t space = tag.find(' ');
        Element element{tag.substr(0, space), space == std::string::npos ? "" : tag.substr(space),
                        open.empty() ? "" : open.back()};
        // Attributes: name="value" pairs, values without < or a bare quote.
        std::size_t quotes = 0;
        for (const char c : element.attributes) {
            quotes += c == '"' ? 1 : 0;
            if (c == '<') {
                error = "< in an attribute";
                return false;
            }
        }
        if (quotes % 2 != 0 || element.name.empty()) {
            error = "bad tag <" + tag + ">";
            return false;
        }
        // With nothing open, an element can only be the root, and it has to be the first one
        // recorded. This is also why a list with entries from an earlier call fails here.
        if (open.empty() && (!elements.empty() || element.name != "svg")) {
            error = "more than one root";
            return false;
        }
        // Elements are recorded when they open, so the list is in document order and the children
        // of a group follow the group directly. The dot search in the SVG test depends on it.
        elements.push_back(element);
        if (!empty) {
            open.push_back(element.name);
        }
    }
    if (!open.empty()) {
        error = "unclosed <" + open.back() + ">";
        return false;
    }
    return true;
}

// The leading space in the key keeps "x" from matching the end of a longer name such as "rx". A
// missing attribute gives NaN, which fails any comparison made with it, so a dot without a
// position cannot pass unnoticed.
double Attribute(const Element& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const auto at = element.attributes.find(key);
    return at == std::string::npos ? std::nan("") : ReadDecimal(element.attributes.substr(at + key.size()));
}

// Reads the dots back out of the SVG and compares them with the scene under the same fitted view,
// so picture and preview cannot drift apart.
TEST(PreviewSvg, IsWellFormedAndShowsTheSameDots)
{
    TempDir dir;
    const ParsedTemplate loaded = Load(dir, kCamp);
    PreviewScene scene = SceneWithCopy(loaded, 6300.0f, 5000.0, 37.5f);
    scene.pointLine = MakePointLine(6000, 10000, 20, 45, 5).points;

    const int width = 800;
    const int height = 500;
    // The title mixes markup characters, a control character, bytes that are not valid UTF-8 and a
    // valid two-byte letter. Markup has to come out as entities, the unusable bytes have to
    // vanish, and the letter has to stay.
    const std::string svg = PreviewSvgText(scene, width, height, "camp <001> & \"x\" \x01\xff\xf8\x80\x80\xc3\xa9");
    std::vector<Element> elements;
    std::string error;
    ASSERT_TRUE(ReadXml(svg, elements, error)) << error;
    EXPECT_NE(svg.find("<title>camp &lt;001&gt; &amp; &quot;x&quot; \xc3\xa9</title>"), std::string::npos);

    // Each group's dots, centred where the fitted view puts the scene's dots.
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), width, height, preview::kMargin);
    const std::pair<std::string, const std::vector<MapPoint>*> groups[] = {
        {"template", &scene.original.dots}, {"copy", &scene.copy.dots}, {"points", &scene.pointLine}};
    for (const auto& [id, dots] : groups) {
        SCOPED_TRACE(id);
        std::string groupOf;
        std::vector<ScreenPoint> drawn;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].name == "g" && elements[i].attributes.find("id=\"" + id + "\"") != std::string::npos) {
                // The dots are the rects of the group's one inner group.
                for (std::size_t k = i + 1; k < elements.size() && elements[k].parent != "svg"; ++k) {
                    if (elements[k].name == "rect") {
                        // A rect is placed by its top left corner, while the scene holds the
                        // middle of the dot, so half the dot size is added on both axes.
                        const double half = preview::kDotSize / 2.0;
                        drawn.push_back({Attribute(elements[k], "x") + half, Attribute(elements[k], "y") + half});
                    }
                }
            }
        }
        // Catches dots that are missing or drawn twice, and keeps the indexing below within both
        // lists.
        ASSERT_EQ(drawn.size(), dots->size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const ScreenPoint expected = view.ToScreen((*dots)[i]);
            // Pixels are written with two decimals, which shifts a value by up to 0.005; the
            // tolerance is just above that.
            EXPECT_NEAR(drawn[i].x, expected.x, 0.006) << i;
            EXPECT_NEAR(drawn[i].y, expected.y, 0.006) << i;
            EXPECT_GE(drawn[i].x, 0.0);
            EXPECT_LE(drawn[i].x, width);
        }
    }

    // Without a copy there is no copy group, and the template is drawn at full strength.
    scene.showCopy = false;
    // The scene still holds the footprint of the copy. The flag alone has to keep it out of the
    // picture.
    const std::string alone = PreviewSvgText(scene, width, height, "camp");
    EXPECT_EQ(alone.find("id=\"copy\""), std::string::npos);
    EXPECT_NE(alone.find("fill-opacity=\"1.00\""), std::string::npos);
    // The reader would take the elements of the first picture for an existing root and refuse the
    // second one.
    elements.clear();
    EXPECT_TRUE(ReadXml(alone, elements, error)) << error;
}

namespace {

// A pixel as the SVG writes it: two decimals.
std::string Pixels(double value)
{
    // to_chars writes no terminating zero and ignores the locale, so the string is built up to the
    // returned pointer and the decimal sign is always a point: 12.3 becomes "12.30".
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

// The texts of the <text> elements of the SVG group with that id.
std::vector<std::string> GroupTexts(const std::string& svg, const std::string& id)
{
    std::vector<std::string> texts;
    const std::size_t begin = svg.find("<g id=\"" + id + "\"");
    // The search stops at the first closing tag after the start, so this works for groups without
    // inner groups. An unknown id gives an empty list: begin and end are both npos, and the loop
    // does not start.
    const std::size_t end = svg.find("</g>", begin);
    for (std::size_t at = svg.find("<text", begin); at < end; at = svg.find("<text", at + 1)) {
        const std::size_t from = svg.find('>', at) + 1;
        // The content is returned as it stands in the file, with any entities still in it.
        texts.push_back(svg.substr(from, svg.find("</text>", from) - from));
    }
    return texts;
}

} // namespace

/** The picture has the window's grid beneath the dots: its lines at the round values, labelled in the Y convention. */
TEST(PreviewSvg, DrawsTheGridBeneathTheDotsInTheYConvention)
{
    TempDir dir;
    const ParsedTemplate loaded = Load(dir, kCamp);
    const PreviewScene scene = SceneWithCopy(loaded, 6300.0f, 5000.0, 37.5f);
    const int width = 800;
    const int height = 500;
    const YRule northToSouth{true, 15350};
    const std::string svg = PreviewSvgText(scene, width, height, "camp", std::string(), northToSouth);
    std::vector<Element> elements;
    std::string error;
    ASSERT_TRUE(ReadXml(svg, elements, error)) << error;
    // First and last match being equal rules out a second grid, but it also holds when there is
    // none, which the next check excludes.
    ASSERT_EQ(svg.find("<g id=\"grid\""), svg.rfind("<g id=\"grid\""));
    ASSERT_NE(svg.find("<g id=\"grid\""), std::string::npos);
    // SVG paints in document order, so the group that comes first lies underneath.
    EXPECT_LT(svg.find("<g id=\"grid\""), svg.find("<g id=\"template\""));

    // One line at each multiple of the spacing across the picture, down and across it.
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), width, height, preview::kMargin);
    const double spacing = ChooseGridSpacing(view.scale, preview::kGridMinimumGap);
    const MapPoint topLeft = view.ToMap({0.0, 0.0});
    const MapPoint bottomRight = view.ToMap({static_cast<double>(width), static_cast<double>(height)});
    // The ranges run from low to high. Map Y grows northwards while pixels grow downwards, so the
    // bottom corner supplies the low end for Y, and swapping the two would give an empty or wrong
    // range.
    const std::vector<double> xs = GridValues(topLeft.x, bottomRight.x, spacing);
    const std::vector<double> ys = GridValues(bottomRight.y, topLeft.y, spacing);
    // Empty lists would let the loops below pass without checking a line.
    ASSERT_FALSE(xs.empty());
    ASSERT_FALSE(ys.empty());
    std::string path;
    // Takes the first path in document order that has a stroke opacity and sits in a group. As the
    // grid comes before the other groups, this is the path holding all its lines.
    for (const Element& element : elements) {
        if (element.parent == "g" && element.name == "path" &&
            element.attributes.find("stroke-opacity") != std::string::npos && path.empty()) {
            path = element.attributes;
        }
    }
    for (const double x : xs) {
        // A vertical line runs over the full height: for a value at pixel 120 the path has to
        // contain "M120.00 0.00 L120.00 500.00". The Y given to the view plays no part in the X
        // pixel.
        const std::string at = Pixels(view.ToScreen({x, 0.0}).x);
        EXPECT_NE(path.find("M" + at + " 0.00 L" + at + " " + std::to_string(height) + ".00"), std::string::npos) << x;
    }
    for (const double y : ys) {
        const std::string at = Pixels(view.ToScreen({0.0, y}).y);
        EXPECT_NE(path.find("M0.00 " + at + " L" + std::to_string(width) + ".00 " + at), std::string::npos) << y;
    }

    // The labels are the X values and the Y values as typed North-to-South, some of each.
    std::vector<std::string> xLabels;
    std::vector<std::string> yLabels;
    xLabels.reserve(xs.size());
    yLabels.reserve(ys.size());
    for (const double x : xs) {
        xLabels.push_back(GridLabel(x, spacing));
    }
    for (const double y : ys) {
        yLabels.push_back(GridYLabel(y, spacing, northToSouth));
    }
    const auto holds = [](const std::vector<std::string>& values, const std::string& text) {
        return std::find(values.begin(), values.end(), text) != values.end();
    };
    int xFound = 0;
    int yFound = 0;
    // A text that could be either label counts as an X label only, so the Y count rests on texts
    // that nothing but the Y convention explains. Lines may go without a label, hence only one of
    // each kind is required, but a label matching no line fails.
    for (const std::string& text : GroupTexts(svg, "grid")) {
        xFound += holds(xLabels, text) ? 1 : 0;
        yFound += holds(yLabels, text) && !holds(xLabels, text) ? 1 : 0;
        EXPECT_TRUE(holds(xLabels, text) || holds(yLabels, text)) << text;
    }
    EXPECT_GT(xFound, 0);
    EXPECT_GT(yFound, 0);
    // In script Y they read otherwise.
    EXPECT_NE(GroupTexts(PreviewSvgText(scene, width, height, "camp"), "grid"), GroupTexts(svg, "grid"));

    // An empty picture has no grid.
    EXPECT_EQ(PreviewSvgText(PreviewScene(), width, height, "none").find("id=\"grid\""), std::string::npos);
}

/** The boxes of the copies at points are drawn as the window draws them, between the template and the copy. */
TEST(PreviewSvg, DrawsTheCopiesAtPointsFaint)
{
    TempDir dir;
    PreviewScene scene = SceneWithCopy(Load(dir, kCamp), 6300.0f, 5000.0, 37.5f);
    EXPECT_EQ(PreviewSvgText(scene, 400, 300, "t").find("point-copies"), std::string::npos);
    scene.pointCopies = {scene.copy.box, scene.original.box};
    const std::string svg = PreviewSvgText(scene, 400, 300, "t");
    std::vector<Element> elements;
    std::string error;
    ASSERT_TRUE(ReadXml(svg, elements, error)) << error;
    const std::size_t group =
        svg.find("<g id=\"point-copies\" fill=\"none\" stroke=\"#e8710a\" stroke-opacity=\"0.43\"");
    // Has to stop here when the group is missing, as taking a substring from npos would throw.
    ASSERT_NE(group, std::string::npos);
    EXPECT_LT(svg.find("<g id=\"template\""), group);
    EXPECT_LT(group, svg.find("<g id=\"copy\""));
    // Cut at the end of the group, so the polygons of the template and the copy, which are boxes
    // too, are not counted.
    const std::string inside = svg.substr(group, svg.find("</g>", group) - group);
    std::size_t polygons = 0;
    for (std::size_t at = inside.find("<polygon points="); at != std::string::npos;
         at = inside.find("<polygon points=", at + 1)) {
        ++polygons;
    }
    EXPECT_EQ(polygons, 2u);
}

// An existing picture is never replaced: the second write fails and the bytes of the first stay.
// The missing parent folder is made on the way.
TEST(PreviewSvg, WritesANewFileOnlyAndMakesItsFolder)
{
    TempDir dir;
    const std::string path = dir.File("pictures/camp.svg");
    const Outcome made = WritePreviewSvg(path, "<svg/>\r\n");
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.StatusLine(), "File created: " + path);
    EXPECT_EQ(ReadBytes(path), "<svg/>\r\n");

    const Outcome again = WritePreviewSvg(path, "<svg>other</svg>\r\n");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.StatusLine(), "Error: cannot create file: " + path);
    EXPECT_EQ(ReadBytes(path), "<svg/>\r\n");
}

// Both ways of failing have to leave the folder empty. The rounds share one path, so a leftover
// from the first would also stand in the way of the second.
TEST(PreviewSvg, APictureThatDoesNotReachTheDiskIsRemoved)
{
    TempDir dir;
    const std::string path = dir.File("camp.svg");
    for (const bool failSync : {true, false}) {
        SCOPED_TRACE(failSync ? "the sync fails" : "a write fails");
        kestrovan::testing::FailingFileSystem files;
        files.failSyncs = failSync;
        // The picture is 8 bytes long, so failing after 3 leaves a file begun but incomplete. In
        // the sync round -1 switches this off, and all bytes are written before the failure.
        files.failAfterBytes = failSync ? -1 : 3;
        const Outcome r = WritePreviewSvg(path, "<svg/>\r\n", files);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.StatusLine(), "Error: cannot create file: " + path);
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    }
}

} // namespace
