#pragma once

#include <string>

#include "preview/PreviewScene.h"
#include "template/YRule.h"
#include "text/FileSystem.h"
#include "text/Outcome.h"

namespace kestrovan {

// The scene as a standalone SVG picture of width by height pixels, fitted as the window fits it, on a white
// ground. title names the picture; it is read as UTF-8, and whatever is no XML character (broken or overlong
// sequences, surrogates, U+FFFE, U+FFFF, control characters other than tab, LF and CR) is left out.
// The scene's map is drawn beneath everything as an image that mapReference names (a URI reference, as
// PictureReference makes one). The grid's Y values are written in the Y convention of yRule (script Y unless given).
std::string PreviewSvgText(const PreviewScene& scene, int width, int height, const std::string& title,
                           const std::string& mapReference = std::string(), const YRule& yRule = YRule{false});
// How an SVG file at svgPath names the picture at picturePath (both UTF-8): the path from the SVG's folder with '/'
// between its parts, or a file: URI where there is none (another drive), every byte but letters, digits and
// "-._~/" percent-encoded. Viewers find a picture named so wherever the two are moved together.
std::string PictureReference(const std::string& picturePath, const std::string& svgPath);

// Writes the picture into a new file, making its folder when it is missing. It is written aside, put on the disk
// and only then given its name, so that it appears whole or not at all (see NewFile). An existing file is refused
// and left as it is. The outcome's status line is "File created: PATH" or the error, with why.
Outcome WritePreviewSvg(const std::string& path, const std::string& svg, const FileSystem& files = FileSystem::Real());

} // namespace kestrovan
