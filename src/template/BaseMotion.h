#pragma once

namespace kestrovan {

/** A turn clockwise as seen from above with north up (the game's headings: 0 is north, 90 is east). */
struct Rotation
{
    double degrees = 0.0; // fmod(theta, 360), plus 360 when negative; 0 means no turn at all
    double s = 0.0;       // its sine and cosine, exact for the quarter turns
    double c = 1.0;

    bool IsNone() const { return degrees == 0.0; }
};

// The typed angle as a copy takes it: reduced modulo 360 in double, brought into 0 to 360, and only then rounded to
// float, so that a large angle turns by what it names (999999999 by 279, not by the 280 of its float).
float ReducedRotation(double degrees);

// The turn for theta degrees. Quarter turns get exact (s, c); any other angle the sine and cosine of r * k in
// double, k the double nearest pi / 180.
Rotation MakeRotation(float theta);

/**
 * How a copy moves the base. Without a turn every position moves by the offset, as it always has. With one, each
 * position is turned about the template's centre and set down about the new centre, and headings turn with it.
 * Every step is worked in double with products rounded before sums, and each result is rounded to float.
 */
struct BaseMotion
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    Rotation rotation;
    float centerX = 0.0f; // the point that goes to the new centre and that the base turns about
    float centerY = 0.0f;
    bool anchored = false; // that point is one the user chose, not the centre of the box
    float newCenterX = 0.0f;
    float newCenterY = 0.0f;

    void MovePosition(float x, float y, float& movedX, float& movedY) const;
    // fmod(degrees + r, 360), plus 360 when negative.
    float TurnHeading(float degrees) const;
    // (a c + b s, b c - a s): a runs east and b north, like X and Y.
    void TurnVector(float a, float b, float& turnedA, float& turnedB) const;
};

} // namespace kestrovan
