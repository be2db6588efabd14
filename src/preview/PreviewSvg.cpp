#include "preview/PreviewSvg.h"

#include <charconv>
#include <cstdio>

#include "preview/ViewTransform.h"
#include "text/FileOps.h"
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
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

std::string Colour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return text;
}

// Text for XML: the five special characters escaped, control characters and broken UTF-8 dropped, so that any
// file name keeps the document well formed.
std::string Escaped(const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (byte >= 0xF0u && byte <= 0xF4u) {
            length = 4;
        } else if (byte >= 0xE0u && byte < 0xF0u) {
            length = 3;
        } else if (byte >= 0xC2u && byte < 0xE0u) {
            length = 2;
        } else if (byte >= 0x80u) {
            length = 0; // a continuation byte, or one that starts no character (0xC0, 0xC1, 0xF5 and up)
        }
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0u) == 0x80u;
        }
        if (!whole) {
            ++i;
            continue;
        }
        switch (byte) {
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
        default:
            if (byte >= 0x20u || byte == '\t') {
                out.append(text, i, length);
            }
            break;
        }
        i += length;
    }
    return out;
}

void Line(std::string& svg, const std::string& text)
{
    svg += text;
    svg += "\r\n";
}

// Dots as small squares centred on each position, as the window draws them.
void Dots(std::string& svg, const std::vector<MapPoint>& dots, const ViewTransform& view)
{
    const double half = preview::kDotSize / 2.0;
    const std::string size = Number(preview::kDotSize);
    for (const MapPoint& dot : dots) {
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

void DrawFootprint(std::string& svg, const std::string& id, const Footprint& footprint, const ViewTransform& view,
                   const std::string& colour, bool faint)
{
    if (!footprint.any) {
        return;
    }
    const std::string opacity = faint ? Number(preview::kFaintAlpha / 255.0) : "1.00";
    Line(svg, "<g id=\"" + id + "\" fill=\"" + colour + "\" stroke=\"" + colour + "\" fill-opacity=\"" + opacity +
                  "\" stroke-opacity=\"" + opacity + "\">");
    std::string corners;
    for (const MapPoint& corner : footprint.box) {
        const ScreenPoint at = view.ToScreen(corner);
        corners += (corners.empty() ? "" : " ") + Number(at.x) + "," + Number(at.y);
    }
    Line(svg, "<polygon fill=\"none\" stroke-width=\"1\" points=\"" + corners + "\"/>");
    const ScreenPoint middle = view.ToScreen(footprint.center);
    const double arm = preview::kCrossArm;
    Line(svg, "<path fill=\"none\" stroke-width=\"1.5\" d=\"M" + Number(middle.x - arm) + " " + Number(middle.y) +
                  " H" + Number(middle.x + arm) + " M" + Number(middle.x) + " " + Number(middle.y - arm) + " V" +
                  Number(middle.y + arm) + "\"/>");
    Line(svg, "<g stroke=\"none\">");
    Dots(svg, footprint.dots, view);
    Line(svg, "</g>");
    Line(svg, "</g>");
}

} // namespace

std::string PreviewSvgText(const PreviewScene& scene, int width, int height, const std::string& title)
{
    const ViewTransform view = ViewTransform::Fit(scene.Bounds(), width, height, preview::kMargin);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);

    std::string svg;
    Line(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Line(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
                  "\" viewBox=\"0 0 " + w + " " + h + "\">");
    Line(svg, "<title>" + Escaped(title) + "</title>");
    Line(svg,
         "<rect id=\"ground\" x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + kGround + "\"/>");
    DrawFootprint(svg, "template", scene.original, view, kInk, scene.showCopy);
    if (scene.showCopy) {
        DrawFootprint(svg, "copy", scene.copy, view, Colour(preview::kCopyColour), false);
    }
    if (!scene.pointLine.empty()) {
        const std::string colour = Colour(preview::kPointColour);
        Line(svg, "<g id=\"points\" fill=\"" + colour + "\" stroke=\"" + colour + "\">");
        const ScreenPoint first = view.ToScreen(scene.pointLine.front());
        Line(svg, "<circle fill=\"none\" stroke-width=\"1.5\" cx=\"" + Number(first.x) + "\" cy=\"" + Number(first.y) +
                      "\" r=\"" + Number(preview::kCrossArm) + "\"/>");
        Line(svg, "<g stroke=\"none\">");
        Dots(svg, scene.pointLine, view);
        Line(svg, "</g>");
        Line(svg, "</g>");
    }

    // The scale bar at the bottom left, the north arrow at the top right.
    const ScaleBar bar = ChooseScaleBar(view.scale, preview::kScaleBarLongest);
    const double barLeft = 12.0;
    const double barY = height - 12.0;
    Line(svg, "<g id=\"scale\" stroke=\"" + std::string(kInk) + "\" fill=\"" + kInk + "\">");
    Line(svg, "<path fill=\"none\" stroke-width=\"2\" d=\"M" + Number(barLeft) + " " + Number(barY - 5.0) + " V" +
                  Number(barY) + " H" + Number(barLeft + bar.pixels) + " V" + Number(barY - 5.0) + "\"/>");
    Line(svg, "<text stroke=\"none\" font-family=\"sans-serif\" font-size=\"12\" x=\"" + Number(barLeft) + "\" y=\"" +
                  Number(barY - 8.0) + "\">" + Escaped(bar.label) + "</text>");
    Line(svg, "</g>");
    const double arrowX = width - 18.0;
    Line(svg, "<g id=\"north\" stroke=\"" + std::string(kInk) + "\" fill=\"" + kInk + "\">");
    Line(svg, "<path stroke-width=\"2\" d=\"M" + Number(arrowX) + " 44 V16\"/>");
    Line(svg, "<path stroke=\"none\" d=\"M" + Number(arrowX) + " 10 L" + Number(arrowX - 5.0) + " 20 L" +
                  Number(arrowX + 5.0) + " 20 Z\"/>");
    Line(svg, "<text stroke=\"none\" font-family=\"sans-serif\" font-size=\"12\" text-anchor=\"middle\" x=\"" +
                  Number(arrowX) + "\" y=\"58\">N</text>");
    Line(svg, "</g>");
    Line(svg, "</svg>");
    return svg;
}

PreviewFileResult WritePreviewSvg(const std::string& path, const std::string& svg)
{
    PreviewFileResult result;
    const std::string folderError = PrepareFolder(DirectoryPart(path));
    if (!folderError.empty()) {
        result.statusLine = folderError;
        return result;
    }
    TextFileWriter writer(path, TextFileWriter::Mode::CreateNew);
    if (writer.IsOk()) {
        writer.WriteEndedLines(svg);
    }
    result.written = writer.Close();
    if (!result.written && !writer.AlreadyExisted()) {
        // Ours and incomplete: no half picture is left behind.
        RemoveFileQuietly(path);
    }
    result.statusLine = (result.written ? status::kFileCreated : status::kCannotCreateFile) + path;
    return result;
}

} // namespace kestrovan
