#pragma once

#include <string>

#include "preview/PreviewScene.h"

namespace kestrovan {

/** What writing a preview file did, and the one line that says so. */
struct PreviewFileResult
{
    bool written = false;
    std::string statusLine;
};

// The scene as a standalone SVG picture of width by height pixels, fitted as the window fits it, on a white
// ground. title names the picture; any text in it is escaped.
std::string PreviewSvgText(const PreviewScene& scene, int width, int height, const std::string& title);

// Writes the picture into a new file, making its folder when it is missing. An existing file is refused and left
// as it is.
PreviewFileResult WritePreviewSvg(const std::string& path, const std::string& svg);

} // namespace kestrovan
