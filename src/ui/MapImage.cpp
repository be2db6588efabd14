/*
 * Turns a picture file into a chain of ever smaller images, or into a line that says why it could
 * not. Format and size are checked before the pixels are decoded, so an unfit file costs little.
 * Painting later picks one image of the chain by the size it needs.
 */
#include "ui/MapImage.h"

#include <QImageReader>

#include "preview/MapPicture.h"
#include "ui/ControlText.h"

namespace kestrovan {

// Searches from the smallest level up. With levels of 1024, 512 and 256, a side of 300 gets 512,
// and a side of 2000 falls through to 1024. The list must not be empty.
const QImage& MapImage::LevelFor(double side) const
{
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (level->width() >= side) {
            return *level;
        }
    }
    return levels.front();
}

MapReading ReadMapImage(const QString& path, double sizeMetres)
{
    MapReading reading;
    reading.path = path;
    reading.sizeMetres = sizeMetres;
    const std::string utf8 = Utf16ToUtf8(path);
    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if ((format != "png" && format != "jpeg") || !size.isValid()) {
        reading.reason = MapReadReason(utf8);
        return reading;
    }
    reading.reason = MapShapeReason(utf8, size.width(), size.height());
    if (!reading.reason.empty()) {
        return reading;
    }
    // A JPEG decoder scales as it reads; other pictures are read whole and scaled after.
    if (size.width() > kLargestMapLevel) {
        reader.setScaledSize(QSize(kLargestMapLevel, kLargestMapLevel));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        reading.reason = MapReadReason(utf8);
        return reading;
    }
    // The formats the raster painter draws fastest.
    picture =
        picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    auto image = std::make_shared<MapImage>();
    image->sourceSide = size.width();
    image->levels.push_back(std::move(picture));
    // Stops before a level would fall below the smallest size: 1000 gives 500 and ends there, as
    // 250 is less than 256.
    while (image->levels.back().width() / 2 >= kSmallestMapLevel) {
        const QImage& last = image->levels.back();
        image->levels.push_back(
            last.scaled(last.width() / 2, last.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    reading.image = std::move(image);
    return reading;
}

} // namespace kestrovan
