#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "template/BaseMotion.h"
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
// Appends the record's line with every position moved: the text up to and including the position's "["
// unchanged, a blank, the new X, " , ", the new Y, then the text from right after Y. With a turn, each heading
// number is replaced by its turned value; without one, headings stay as they are. An empty line gives " ".
void AppendMovedLine(std::string& out, const TemplateLine& record, const BaseMotion& motion);
// The new text of one span: for a position a blank, the new X, " , " and the new Y; for a heading number its
// turned value.
void AppendMovedSpan(std::string& out, const LineSpan& span, const BaseMotion& motion);
// The same as AppendMovedLine for a line's text and its spans.
void AppendMovedText(std::string& out, std::string_view text, const std::vector<LineSpan>& spans,
                     const BaseMotion& motion);

} // namespace kestrovan
