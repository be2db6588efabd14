#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "template/BaseMotion.h"
#include "template/CopyStyle.h"
#include "template/LineScan.h"

namespace kestrovan {

std::string IntToText(std::int32_t value);
// Exactly four decimals, rounded half up on the float value. Non-finite values and magnitudes of
// 2147483648 or more give the C locale's "%.4f" text.
std::string FormatCoordinate(float value);
// first + " , " + second
std::string FormatCoordinatePair(float first, float second);
// Puts the fill text ("0" when empty) in front until the text has at least three characters.
std::string PadNumberText(std::string text, std::string fill);
// The new text of one span: for a position a blank, the new X, " , " and the new Y (the text up to and including
// the position's "[" and from right after Y stays as it is); for a heading number its turned value.
void AppendMovedSpan(std::string& out, const LineSpan& span, const BaseMotion& motion);
// The text of an Array span ("a , b", from just after its "[" to the end of b) with a and b turned as a direction
// vector, each written where it stands and everything around them kept.
void AppendTurnedVector(std::string& out, std::string_view text, const LineSpan& span, const BaseMotion& motion);
// What a copy adds after the height of a position above the sea, for the mode:
// " + (getTerrainHeightASL [NX, NY] - getTerrainHeightASL [OX, OY])" with the position's new X and Y as the copy
// writes them and its old ones as the template wrote them (ground), or the same with the new and old centres
// (shape); nothing as written.
void AppendHeightTerm(std::string& out, HeightMode mode, const BaseMotion& motion, std::string_view oldX,
                      std::string_view oldY, float newX, float newY);

} // namespace kestrovan
