#pragma once

#include <string>

namespace kestrovan {

/** A picture of the terrain's map under the preview. It covers script X and Y from 0 to sizeMetres, north up. */
struct MapPicture
{
    std::string path; // UTF-8
    double sizeMetres = 0.0;

    bool Any() const { return !path.empty() && sizeMetres > 0.0; }
};

/** A picture's width and height as its file's header gives them, or the line that says why there are none. */
struct PictureSize
{
    bool ok = false;
    int width = 0;
    int height = 0;
    std::string reason; // "PATH: no such file", "PATH: is not a PNG or JPEG picture", ...
};

namespace status {
inline constexpr const char* kCannotReadMap = "Error: cannot read map picture.";
// At start-up, for the remembered picture: the reason follows on the same line.
inline constexpr const char* kNoMapPrefix = "Warning: no map under the preview: ";
} // namespace status

// Reads the width and height from the header of a PNG or JPEG file, without decoding the picture: what a program
// without a picture library can check.
PictureSize ReadPictureSize(const std::string& path);
// Why a picture of width by height pixels cannot be a map ("PATH: is 1024 by 768 pixels, not square"); empty text
// for a square one.
std::string MapShapeReason(const std::string& path, int width, int height);
// Why a picture that a reader could not decode is refused: the file's own reason when it cannot be read at all,
// else "PATH: is not a PNG or JPEG picture".
std::string MapReadReason(const std::string& path);
// A terrain size: one number (field rules), finite and greater than 0. False for anything else.
bool ReadMapSize(const std::string& text, double& metres);

} // namespace kestrovan
