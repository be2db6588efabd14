#pragma once

#include <cstdint>
#include <string>

#include "template/TemplateLine.h"

namespace kestrovan {

std::string IntToText(std::int32_t value);
// Exactly four decimals, rounded half up on the float value. Non-finite values and magnitudes of
// 2147483648 or more give the C locale's "%.4f" text.
std::string FormatCoordinate(float value);
// first + " , " + second
std::string FormatCoordinatePair(float first, float second);
// Puts the fill text ("0" when empty) in front until the text has at least three characters.
std::string PadNumberText(std::string text, std::string fill);
// The record's line with its position moved by (dx, dy). A plain record with an empty prefix gets " ".
std::string ShiftedLineText(TemplateLine& record, float dx, float dy);
// Appends the shifted line to out without building temporaries; same text as ShiftedLineText.
void AppendShiftedLine(std::string& out, const TemplateLine& record, float dx, float dy);

} // namespace kestrovan
