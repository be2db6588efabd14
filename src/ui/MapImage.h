#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

namespace kestrovan {

/** A map picture ready to paint: the picture at a few sizes, each half the one before, largest first, so that a
 *  paint scales only the visible part of the size nearest the view's. */
struct MapImage
{
    std::vector<QImage> levels;
    int sourceSide = 0; // pixels across the picture as its file holds it

    // The size to paint a square of side pixels from: the smallest with at least a texel per pixel, or the largest.
    const QImage& LevelFor(double side) const;
};

/** What reading a map picture gave: the picture ready to paint, or the line that says why there is none. */
struct MapReading
{
    QString path;
    double sizeMetres = 0.0;
    std::shared_ptr<const MapImage> image;
    std::string reason; // "PATH: no such file", "PATH: is 1024 by 768 pixels, not square ...", ...
};

// The largest size kept: a picture of 8192 pixels across is read at this size, which holds more than a pane shows.
inline constexpr int kLargestMapLevel = 4096;
// The smallest size made.
inline constexpr int kSmallestMapLevel = 256;

// Reads a PNG or JPEG picture and makes its sizes. Slow for a large picture: MapLoader runs it on a thread of its
// own.
MapReading ReadMapImage(const QString& path, double sizeMetres);

} // namespace kestrovan
