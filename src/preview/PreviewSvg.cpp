/*
 * Writes the preview as an SVG document and saves it as a new file. PreviewSvgText fits a view to
 * the scene, lets PreviewDisplayList work out the marks, and has the Draw functions append them to
 * one string; SVG paints in document order, so the order of those calls decides what covers what.
 * PictureReference makes the link to the map's picture, which PreviewSvgText then escapes for XML.
 * WritePreviewSvg takes the finished text and refuses a path that already exists.
 */
#include "preview/PreviewSvg.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "preview/PreviewDisplayList.h"
#include "preview/ViewTransform.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

namespace kestrovan {

namespace {

constexpr const char* kGround = "#ffffff";
constexpr const char* kInk = "#1a1a1a";

std::string Number(double value)
{
    // Two decimals are a hundredth of a pixel; not printf, whose decimal point follows the locale.
    char text[64];
    // The fixed format writes both decimals and no exponent, so 7 becomes "7.00".
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

std::string Colour(std::uint32_t rgb)
{
    char text[8];
    // "#", six digits and the terminating zero fill the eight bytes exactly, and the mask keeps
    // the value to six digits. 0x1E9BD7 becomes "#1e9bd7".
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text;
}

// The code point of the UTF-8 sequence at text[i] and its length in bytes, or a length of 0 for a byte that starts
// no well-formed sequence: a stray continuation byte, a lead byte with too few continuation bytes, an overlong
// form, a surrogate or a value beyond U+10FFFF.
std::uint32_t DecodeUtf8(const std::string& text, std::size_t i, std::size_t& length)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    length = 0;
    std::uint32_t codePoint = 0;
    std::size_t count = 0;
    std::uint32_t least = 0; // the smallest value this many bytes may carry; less is overlong
    if (byte < 0x80u) {
        length = 1;
        // A zero byte returns 0 here as well, with a length of 1, so a caller has to tell failure
        // by the length and not by the returned value.
        return byte;
    }
    if ((byte & 0xE0u) == 0xC0u) {
        count = 2;
        codePoint = byte & 0x1Fu;
        least = 0x80u;
    } else if ((byte & 0xF0u) == 0xE0u) {
        count = 3;
        codePoint = byte & 0x0Fu;
        least = 0x800u;
    } else if ((byte & 0xF8u) == 0xF0u) {
        count = 4;
        codePoint = byte & 0x07u;
        least = 0x10000u;
    } else {
        return 0;
    }
    // Checked before the loop, which can then read the continuation bytes without leaving the text
    // when a sequence is cut off at its end.
    if (i + count > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < count; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // These forms have the right bit pattern but are still not valid UTF-8. C0 80, for example,
    // decodes to 0, which is less than the 0x80 that two bytes must carry at least.
    if (codePoint < least || codePoint > 0x10FFFFu || (codePoint >= 0xD800u && codePoint <= 0xDFFFu)) {
        return 0;
    }
    // Set only once every check has passed, so each earlier exit from a longer sequence leaves the
    // length at 0.
    length = count;
    return codePoint;
}

// XML 1.0 allows tab, LF, CR and everything from U+0020 up but surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(std::uint32_t codePoint)
{
    if (codePoint < 0x20u) {
        return codePoint == '\t' || codePoint == '\n' || codePoint == '\r';
    }
    return codePoint != 0xFFFEu && codePoint != 0xFFFFu;
}

// Text for XML: the five special characters escaped, line ends as references so that a parser keeps them, and
// anything that is no XML character dropped, so that any file name keeps the document well formed.
std::string Escaped(const std::string& text)
{
    // The result serves both as element text and inside double-quoted attributes, which is why
    // quotes are escaped along with the markup characters.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        const std::uint32_t codePoint = DecodeUtf8(text, i, length);
        if (length == 0) {
            // Only the byte that starts no character goes: a good sequence right after it is kept.
            ++i;
            continue;
        }
        switch (codePoint) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\n':
            // A parser turns a raw line feed in an attribute into a space and a raw CR LF into a
            // single line feed; a reference survives both.
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            if (IsXmlCharacter(codePoint)) {
                // The original bytes are copied, not encoded again. A control character such as
                // U+0001 decodes well but is left out here, and the index still moves past it.
                out.append(text, i, length);
            }
            break;
        }
        i += length;
    }
    return out;
}

// Appends the text as it stands, so whatever comes from outside must have gone through Escaped
// before it gets here.
void Line(std::string& svg, const std::string& text)
{
    svg += text;
    svg += "\r\n";
}

// A stroke's width as short as it is: "1", "1.5".
std::string Width(double value)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same value,
    // and it ignores the locale.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Whole pixels, for the marks that stand at whole pixels from an edge.
std::string Whole(double value)
{
    // Halves go away from zero, so 10.5 becomes "11".
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// The SVG's own ink and ground; the accents are the window's.
std::string ColourOf(PreviewDisplayList::Role role)
{
    using Role = PreviewDisplayList::Role;
    switch (role) {
    case Role::Ink:
        return kInk;
    case Role::Ground:
        return kGround;
    case Role::Copy:
        return Colour(preview::kCopyColour);
    case Role::Point:
        return Colour(preview::kPointColour);
    case Role::LookAlike:
        return Colour(preview::kLookAlikeColour);
    }
    // Reached only for a value that is none of the cases above.
    return kInk;
}

std::string Opacity(const PreviewDisplayList::Paint& paint)
{
    // Alpha runs to 255 and SVG opacity to 1: 110 becomes "0.43" and 40 becomes "0.16".
    return paint.alpha >= 255 ? "1.00" : Number(paint.alpha / 255.0);
}

// The SVG's fonts, as a viewer's sans-serif is near enough: the labels' size and the room they take.
constexpr double kGridFontSize = 10.0;
constexpr double kTextFontSize = 12.0;

PreviewDisplayList::Font SvgFont(double size)
{
    PreviewDisplayList::Font font;
    font.ascent = size;
    font.height = size * 1.2;
    // An estimate of 0.6 of the font size for each byte: ten bytes at size 12 take 72 pixels. A
    // character of several bytes counts several times, which makes the estimate larger. The size
    // is captured by value because the function outlives this call.
    font.width = [size](const std::string& text) { return static_cast<double>(text.size()) * size * 0.6; };
    return font;
}

// Dots as small squares centred on each position, as the window draws them.
void Dots(std::string& svg, const PreviewDisplayList::Dots& dots, const ViewTransform& view)
{
    // The rectangle is placed by its top left corner, so half the size comes off: a dot of 3
    // pixels at x 100 starts at "98.50".
    const double half = preview::kDotSize / 2.0;
    const std::string size = Number(preview::kDotSize);
    for (const MapPoint& dot : *dots.points) {
        const ScreenPoint at = view.ToScreen(dot);
        // Appended piece by piece: a large template has many thousand dots.
        svg += "<rect x=\"";
        svg += Number(at.x - half);
        svg += "\" y=\"";
        svg += Number(at.y - half);
        svg += "\" width=\"";
        svg += size;
        svg += "\" height=\"";
        svg += size;
        svg += "\"/>\r\n";
    }
}

void DrawFootprint(std::string& svg, const std::string& id, const PreviewDisplayList::FootprintMarks& footprint,
                   const ViewTransform& view)
{
    // The box's paint colours the whole group. The cross and the dots inherit it, and their own
    // paint is not looked at.
    const std::string colour = ColourOf(footprint.box.paint.role);
    const std::string opacity = Opacity(footprint.box.paint);
    Line(svg, "<g id=\"" + id + "\" fill=\"" + colour + "\" stroke=\"" + colour + "\" fill-opacity=\"" + opacity +
                  "\" stroke-opacity=\"" + opacity + "\">");
    std::string corners;
    for (const ScreenPoint& at : footprint.box.corners) {
        // The space goes before every corner but the first, giving "10.00,20.00 30.00,20.00" and
        // so on. The polygon closes itself, so the first corner is not repeated.
        corners += (corners.empty() ? "" : " ") + Number(at.x) + "," + Number(at.y);
    }
    Line(svg,
         "<polygon fill=\"none\" stroke-width=\"" + Width(footprint.box.width) + "\" points=\"" + corners + "\"/>");
    const ScreenPoint middle = footprint.cross.middle;
    const double arm = footprint.cross.arm;
    // One path of two strokes: a middle of 50, 60 with an arm of 7 gives "M43.00 60.00 H57.00
    // M50.00 53.00 V67.00". H and V are absolute coordinates, not lengths.
    Line(svg, "<path fill=\"none\" stroke-width=\"" + Width(footprint.cross.width) + "\" d=\"M" +
                  Number(middle.x - arm) + " " + Number(middle.y) + " H" + Number(middle.x + arm) + " M" +
                  Number(middle.x) + " " + Number(middle.y - arm) + " V" + Number(middle.y + arm) + "\"/>");
    // Without this inner group the squares would inherit the outer stroke and come out larger than
    // kDotSize.
    Line(svg, "<g stroke=\"none\">");
    // The corners and the cross are picture points already, while the dots are still map points.
    // The view must therefore be the one the display list was made with, or the dots would shift
    // against their box.
    Dots(svg, footprint.dots, view);
    Line(svg, "</g>");
    Line(svg, "</g>");
}

// The map's square, 0 to its size on both axes, stretched over the picture's pixels, faint.
void DrawMap(std::string& svg, const PreviewDisplayList::MapMarks& map, const std::string& href)
{
    // The href goes into the attributes as it is, so the caller has to escape it. It is written
    // twice because SVG 1.1 readers know xlink:href and newer ones the plain href. Turning the
    // aspect ratio off lets a picture that is not square fill the square.
    Line(svg, "<image id=\"map\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"" + Number(map.topLeft.x) +
                  "\" y=\"" + Number(map.topLeft.y) + "\" width=\"" + Number(map.side) + "\" height=\"" +
                  Number(map.side) + "\" preserveAspectRatio=\"none\" opacity=\"" + Number(map.opacity) + "\" href=\"" +
                  href + "\" xlink:href=\"" + href + "\"/>");
}

// The grid's lines as one path, and its values along the top and left edges.
void DrawGrid(std::string& svg, const PreviewDisplayList& list)
{
    if (list.gridLines.empty()) {
        return;
    }
    // One path can have only one stroke, so the first line's paint stands for all of them.
    const PreviewDisplayList::Paint& line = list.gridLines.front().paint;
    Line(svg, "<g id=\"grid\" fill=\"" + ColourOf(line.role) + "\" stroke=\"" + ColourOf(line.role) + "\">");
    std::string d;
    for (const PreviewDisplayList::Segment& segment : list.gridLines) {
        d += (d.empty() ? "M" : " M") + Number(segment.from.x) + " " + Number(segment.from.y) + " L" +
             Number(segment.to.x) + " " + Number(segment.to.y);
    }
    Line(svg, "<path fill=\"none\" stroke-width=\"1\" stroke-opacity=\"" + Opacity(line) + "\" d=\"" + d + "\"/>");
    for (const PreviewDisplayList::Label& label : list.gridLabels) {
        // SVG places text by its baseline. A hanging label gives its top instead, so the font
        // size, which SvgFont also uses as the ascent, is added: a top of 4 puts the baseline at
        // 14.
        const double y = label.hangs ? label.at.y + kGridFontSize : label.at.y;
        Line(svg, "<text stroke=\"none\" fill-opacity=\"" + Opacity(label.paint) +
                      "\" font-family=\"sans-serif\" font-size=\"" + Whole(kGridFontSize) + "\" x=\"" +
                      Number(label.at.x) + "\" y=\"" + Number(y) + "\">" + Escaped(label.text) + "</text>");
    }
    Line(svg, "</g>");
}

// The boxes of the copies at the listed points, faint, between the template and the copy as in the window.
void DrawPointCopies(std::string& svg, const std::vector<PreviewDisplayList::Box>& boxes)
{
    if (boxes.empty()) {
        return;
    }
    // Colour, opacity and width are taken from the first box and set on the group, so a box with a
    // different paint would not show it.
    const PreviewDisplayList::Paint& paint = boxes.front().paint;
    Line(svg, "<g id=\"point-copies\" fill=\"none\" stroke=\"" + ColourOf(paint.role) + "\" stroke-opacity=\"" +
                  Opacity(paint) + "\" stroke-width=\"" + Width(boxes.front().width) + "\">");
    for (const PreviewDisplayList::Box& box : boxes) {
        std::string corners;
        for (const ScreenPoint& at : box.corners) {
            corners += (corners.empty() ? "" : " ") + Number(at.x) + "," + Number(at.y);
        }
        Line(svg, "<polygon points=\"" + corners + "\"/>");
    }
    Line(svg, "</g>");
}

void DrawAnchor(std::string& svg, const std::vector<PreviewDisplayList::Ring>& rings)
{
    if (rings.empty()) {
        return;
    }
    Line(svg, "<g id=\"anchor\" fill=\"none\" stroke-width=\"1.5\">");
    // Each ring carries its own stroke colour, since the rings may differ in role; the group sets
    // only what they share.
    for (const PreviewDisplayList::Ring& ring : rings) {
        Line(svg, "<circle stroke=\"" + ColourOf(ring.paint.role) + "\" cx=\"" + Number(ring.middle.x) + "\" cy=\"" +
                      Number(ring.middle.y) + "\" r=\"" + Number(ring.radius) + "\"/>");
    }
    Line(svg, "</g>");
}

void DrawPoints(std::string& svg, const PreviewDisplayList& list)
{
    // Both are needed: the dots give the colour for the group, and the ring marks the first point.
    // When either is absent, nothing is drawn.
    if (!list.points || !list.firstPoint) {
        return;
    }
    const std::string colour = ColourOf(list.points->paint.role);
    Line(svg, "<g id=\"points\" fill=\"" + colour + "\" stroke=\"" + colour + "\">");
    const PreviewDisplayList::Ring& first = *list.firstPoint;
    Line(svg, "<circle fill=\"none\" stroke-width=\"1.5\" cx=\"" + Number(first.middle.x) + "\" cy=\"" +
                  Number(first.middle.y) + "\" r=\"" + Number(first.radius) + "\"/>");
    Line(svg, "<g stroke=\"none\">");
    // Written after the ring, so the dots lie on top of it.
    Dots(svg, *list.points, list.view);
    Line(svg, "</g>");
    Line(svg, "</g>");
}

void DrawLookAlikes(std::string& svg, const std::vector<PreviewDisplayList::Ring>& rings)
{
    if (rings.empty()) {
        return;
    }
    // The rings share the colour of the first one, unlike those of the anchor.
    Line(svg, "<g id=\"look-alikes\" fill=\"none\" stroke-width=\"1.5\" stroke=\"" +
                  ColourOf(rings.front().paint.role) + "\">");
    for (const PreviewDisplayList::Ring& ring : rings) {
        Line(svg, "<circle cx=\"" + Number(ring.middle.x) + "\" cy=\"" + Number(ring.middle.y) + "\" r=\"" +
                      Number(ring.radius) + "\"/>");
    }
    Line(svg, "</g>");
}

void DrawScaleAndNorth(std::string& svg, const PreviewDisplayList& list)
{
    const PreviewDisplayList::ScaleBarMarks& bar = list.scaleBar;
    const std::string ink = ColourOf(bar.label.paint.role);
    Line(svg, "<g id=\"scale\" stroke=\"" + ink + "\" fill=\"" + ink + "\">");
    // Down the left tick, along the base and up the right tick: left 28, base 372, tick 5 and
    // length 100 give "M28.00 367.00 V372.00 H128.00 V367.00".
    Line(svg, "<path fill=\"none\" stroke-width=\"2\" d=\"M" + Number(bar.left) + " " + Number(bar.base - bar.tick) +
                  " V" + Number(bar.base) + " H" + Number(bar.left + bar.length) + " V" + Number(bar.base - bar.tick) +
                  "\"/>");
    Line(svg, "<text stroke=\"none\" font-family=\"sans-serif\" font-size=\"" + Whole(kTextFontSize) + "\" x=\"" +
                  Number(bar.label.at.x) + "\" y=\"" + Number(bar.label.at.y) + "\">" + Escaped(bar.label.text) +
                  "</text>");
    Line(svg, "</g>");
    const PreviewDisplayList::NorthArrowMarks& north = list.northArrow;
    // The arrow takes the ink of the scale bar's label, so a change of that label's role recolours
    // both groups.
    Line(svg, "<g id=\"north\" stroke=\"" + ink + "\" fill=\"" + ink + "\">");
    Line(svg, "<path stroke-width=\"2\" d=\"M" + Number(north.x) + " " + Whole(north.bottom) + " V" + Whole(north.top) +
                  "\"/>");
    // Z closes the head into a triangle, which the group's fill paints; with no stroke it keeps
    // its exact size.
    Line(svg, "<path stroke=\"none\" d=\"M" + Number(north.x) + " " + Whole(north.tip) + " L" +
                  Number(north.x - north.headHalf) + " " + Whole(north.headBase) + " L" +
                  Number(north.x + north.headHalf) + " " + Whole(north.headBase) + " Z\"/>");
    // The label's y is its top, so the font size is added to reach the baseline, and the middle
    // anchor centres the text on x.
    Line(svg, "<text stroke=\"none\" font-family=\"sans-serif\" font-size=\"" + Whole(kTextFontSize) +
                  "\" text-anchor=\"middle\" x=\"" + Number(north.label.at.x) + "\" y=\"" +
                  Whole(north.label.at.y + kTextFontSize) + "\">" + Escaped(north.label.text) + "</text>");
    Line(svg, "</g>");
}

// The characters a URI may carry unencoded, plus "/" so that folders stay separate. Plain ranges
// are used because isalnum follows the locale. The colon is not among them: in the first part of a
// relative reference it would read as the end of a scheme.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string PercentEncoded(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            // Works on bytes, so a character of several bytes becomes several groups: a space
            // gives "%20" and a UTF-8 "é" gives "%C3%A9". The byte has to be unsigned, or the
            // shift could yield a negative index.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace

std::string PictureReference(const std::string& picturePath, const std::string& svgPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path picture = fs::absolute(fs::u8path(picturePath), error).lexically_normal();
    const fs::path folder = fs::absolute(fs::u8path(svgPath), error).lexically_normal().parent_path();
    // Compares the paths as text, which is why both are made absolute and normalised first. From
    // "/a/out", "/a/maps/x.png" becomes "../maps/x.png". The result is empty when there is no way
    // from one to the other, as between two Windows drives.
    const fs::path relative = picture.lexically_relative(folder);
    if (!relative.empty()) {
        return PercentEncoded(relative.generic_u8string());
    }
    std::string absolute = picture.generic_u8string();
    // "C:/maps/x.png" on Windows, "/maps/x.png" elsewhere: a file: URI has a "/" before either.
    if (absolute.empty() || absolute.front() != '/') {
        absolute.insert(0, "/");
    }
    const std::string encoded = PercentEncoded(absolute);
    // The drive's colon stays a colon.
    std::string uri = "file://" + encoded;
    const std::string::size_type colon = uri.find("%3A");
    if (colon == std::string("file:///").size() + 1) {
        uri.replace(colon, 3, ":");
    }
    return uri;
}

std::string PreviewSvgText(const PreviewScene& scene, int width, int height, const std::string& title,
                           const std::string& mapReference, const YRule& yRule)
{
    // The same view goes to the display list and to the drawing of the dots, which keeps all marks
    // on one scale.
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), width, height, preview::kMargin);
    PreviewDisplayList::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.yRule = yRule;
    frame.gridFont = SvgFont(kGridFontSize);
    frame.textFont = SvgFont(kTextFontSize);
    const PreviewDisplayList list = PreviewDisplayList::Make(scene, view, frame);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);

    std::string svg;
    Line(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Line(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
                  "\" viewBox=\"0 0 " + w + " " + h + "\">");
    Line(svg, "<title>" + Escaped(title) + "</title>");
    Line(svg,
         "<rect id=\"ground\" x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + kGround + "\"/>");
    if (list.map) {
        // Without a reference the picture's own path is used. Either one is escaped here because
        // DrawMap does not do it.
        DrawMap(svg, *list.map, Escaped(mapReference.empty() ? scene.map.path : mapReference));
    }
    DrawGrid(svg, list);
    if (list.original) {
        DrawFootprint(svg, "template", *list.original, view);
    }
    // After the template and before the copy, so the copy stays on top of both.
    DrawPointCopies(svg, list.pointCopies);
    if (list.copy) {
        DrawFootprint(svg, "copy", *list.copy, view);
    }
    DrawAnchor(svg, list.anchor);
    DrawPoints(svg, list);
    DrawLookAlikes(svg, list.lookAlikes);
    // The scale bar at the bottom left, the north arrow at the top right.
    DrawScaleAndNorth(svg, list);
    Line(svg, "</svg>");
    return svg;
}

Outcome WritePreviewSvg(const std::string& path, const std::string& svg, const FileSystem& files)
{
    const std::string folderError = PrepareFolder(DirectoryPart(path));
    // A folder error ends the call before a file is begun, and its text becomes the message.
    if (!folderError.empty()) {
        return Outcome::Failed(folderError, CreateFailureReason(path));
    }
    // Both keep these values when the path is taken or has no file name, so the outcome below is a
    // failure with an error code of 0.
    bool written = false;
    int error = 0;
    // A name that is taken is refused before anything is written; the rename refuses one taken meanwhile.
    if (!PathExists(path) && !FileNamePart(path).empty()) {
        // Opened in the target's own folder, so giving the name does not have to move the file to
        // another one.
        NewFile picture(DirectoryPart(path), files);
        if (picture.IsOk()) {
            picture.Writer().WriteEndedLines(svg);
        }
        // The order matters: the name is given only after Close has succeeded, so a file whose
        // writing failed does not appear under the wanted path. The error is read afterwards, so
        // it can tell of either step.
        written = picture.Close() && picture.GiveName(path) == NewNameOutcome::Named;
        error = picture.Error();
    }
    return written ? Outcome::Done(status::kFileCreated + path)
                   : Outcome::Failed(status::kCannotCreateFile + path, CreateFailureReason(path, false, error));
}

} // namespace kestrovan
