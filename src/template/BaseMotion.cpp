/*
 * Turns an angle into a clockwise rotation and applies it to positions, headings and direction
 * vectors. MakeRotation supplies the degrees, sine and cosine that the BaseMotion methods read.
 * Those methods change nothing in the motion, so its offset, centres and rotation must be set
 * beforehand.
 */
#include "template/BaseMotion.h"

#include <cmath>

namespace kestrovan {

namespace {

// The double nearest pi / 180.
constexpr double kRadiansPerDegree = 0.017453292519943295;

float ToFloat(double value)
{
    return static_cast<float>(value);
}

} // namespace

float ReducedRotation(double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (reduced < 0.0) {
        reduced += 360.0;
    }
    return ToFloat(reduced);
}

Rotation MakeRotation(float theta)
{
    Rotation rotation;
    rotation.degrees = std::fmod(static_cast<double>(theta), 360.0);
    if (rotation.degrees < 0.0) {
        rotation.degrees += 360.0;
    }
    // The library's cosine of 90 degrees comes out near 6e-17, not 0, so quarter turns are set by
    // hand.
    if (rotation.degrees == 90.0) {
        rotation.s = 1.0;
        rotation.c = 0.0;
    } else if (rotation.degrees == 180.0) {
        rotation.s = 0.0;
        rotation.c = -1.0;
    } else if (rotation.degrees == 270.0) {
        rotation.s = -1.0;
        rotation.c = 0.0;
    } else {
        rotation.s = std::sin(rotation.degrees * kRadiansPerDegree);
        rotation.c = std::cos(rotation.degrees * kRadiansPerDegree);
    }
    return rotation;
}

void BaseMotion::MovePosition(float x, float y, float& movedX, float& movedY) const
{
    // Without a turn only the offset counts; the centres are not read.
    if (rotation.IsNone()) {
        movedX = ToFloat(static_cast<double>(x) + static_cast<double>(offsetX));
        movedY = ToFloat(static_cast<double>(y) + static_cast<double>(offsetY));
        return;
    }
    const double dx = static_cast<double>(x) - static_cast<double>(centerX);
    const double dy = static_cast<double>(y) - static_cast<double>(centerY);
    // At 90 degrees, a point 10 north of the centre (dx 0, dy 10) lands 10 east of the new one.
    movedX = ToFloat(static_cast<double>(newCenterX) + (dx * rotation.c + dy * rotation.s));
    movedY = ToFloat(static_cast<double>(newCenterY) + (dy * rotation.c - dx * rotation.s));
}

float BaseMotion::TurnHeading(float degrees) const
{
    // Heading 350 turned by 20 gives 370, so 10.
    double turned = std::fmod(static_cast<double>(degrees) + rotation.degrees, 360.0);
    if (turned < 0.0) {
        turned += 360.0;
    }
    return ToFloat(turned);
}

void BaseMotion::TurnVector(float a, float b, float& turnedA, float& turnedB) const
{
    const double da = a;
    const double db = b;
    turnedA = ToFloat(da * rotation.c + db * rotation.s);
    turnedB = ToFloat(db * rotation.c - da * rotation.s);
}

} // namespace kestrovan
