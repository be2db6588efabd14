/*
 * Works out a straight row of evenly spaced points and measures the bearing of such a row. The
 * inputs are checked one by one and the first failing check decides the refusal. After that a
 * fixed step in X and Y is added again and again, and each sum is kept both as a text line and as
 * numbers, so the two lists match index for index.
 */
#include "points/PointLine.h"

#include <cmath>

#include "template/CoordinateText.h"
#include "text/FloatMath.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

PointLineResult Refuse(const char* text)
{
    PointLineResult result;
    result.outcome = Outcome::Failed(text);
    return result;
}

} // namespace

PointLineResult MakePointLine(float originX, float originY, float distance, float angle, std::int32_t count)
{
    constexpr double kSmallestDistance = 1e-8;
    constexpr float kDegreesToRadians = static_cast<float>(3.14159265358979323846 / 180.0);

    if (distance < 0.0f) {
        return Refuse(status::kNegativeDistance);
    }
    // An exact zero passes the check for negative distances and is caught here.
    if (static_cast<double>(std::fabs(distance)) < kSmallestDistance) {
        return Refuse(status::kDistanceTooSmall);
    }
    if (angle > 180.0f) {
        return Refuse(status::kAngleTooLarge);
    }
    // This has to come before the casts to size_t below, where a negative count would turn into a
    // huge reservation.
    if (count < 1) {
        return Refuse(status::kTooFewPoints);
    }
    if (count > kMaxPointCount) {
        return Refuse(status::kTooManyPoints);
    }

    const float rad = ToFloat(static_cast<double>(angle) * static_cast<double>(kDegreesToRadians));
    // Sine goes with X because the angle runs clockwise from north: at 90 degrees dX is the whole
    // distance and dY nearly 0.
    const float dX = ToFloat(static_cast<double>(ToFloat(std::sin(static_cast<double>(rad)))) * distance);
    const float dY = ToFloat(static_cast<double>(ToFloat(std::cos(static_cast<double>(rad)))) * distance);

    PointLineResult result;
    result.outcome = Outcome::Done();
    // "12345.6789 , 12345.6789" is 23 bytes; a longer line only makes the buffer grow.
    result.lines.Reserve(static_cast<std::size_t>(count), static_cast<std::size_t>(count) * 24);
    result.points.reserve(static_cast<std::size_t>(count));
    // The step is added point after point rather than multiplied by the index: the listed digits are defined
    // that way, and the float rounding it piles up along a long line is part of the result.
    float x = originX;
    float y = originY;
    // The origin itself is not listed: from X 0 with a step of 10, three points stand at 10, 20
    // and 30.
    for (std::int32_t k = 0; k < count; ++k) {
        x = ToFloat(static_cast<double>(x) + static_cast<double>(dX));
        y = ToFloat(static_cast<double>(y) + static_cast<double>(dY));
        // One bad coordinate drops the points made so far, so a caller gets the full count or
        // none.
        if (!IsPrintable(x) || !IsPrintable(y)) {
            return Refuse(status::kCoordinatesOutOfRange);
        }
        result.lines.push_back(FormatCoordinatePair(x, y));
        result.points.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
    return result;
}

double LineBearing(const std::vector<MapPoint>& points)
{
    if (points.size() < 2) {
        return 0.0;
    }
    const double east = points.back().x - points.front().x;
    const double north = points.back().y - points.front().y;
    if (east == 0.0 && north == 0.0) {
        return 0.0;
    }
    // East comes first in atan2 to measure from north. Due west gives -90, which becomes 270.
    const double degrees = std::atan2(east, north) * 180.0 / 3.14159265358979323846;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

} // namespace kestrovan
