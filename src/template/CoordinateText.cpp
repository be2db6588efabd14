#include "template/CoordinateText.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "text/FloatMath.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

// Room that the text of any float's coordinate fits in: "%.4f" of the largest float has 45 characters.
constexpr std::size_t kCoordinateRoom = 64;

// Writes the coordinate's text at at, which has kCoordinateRoom bytes of room; just past its end.
char* WriteCoordinate(char* at, float value)
{
    if (!IsPrintable(value)) {
        // The whole part does not fit 32 bits: the C locale's "%.4f", written without any locale.
        return std::to_chars(at, at + kCoordinateRoom, static_cast<double>(value), std::chars_format::fixed, 4).ptr;
    }
    const bool negative = !(value >= 0.0f);
    const float half = ToFloat(static_cast<double>(ToFloat(1.0 / 100000.0)) * 5.0);
    float v = std::fabs(value);
    v = ToFloat(static_cast<double>(v) + static_cast<double>(half));
    const auto whole = static_cast<std::int32_t>(v);
    float frac = ToFloat(static_cast<double>(v) - static_cast<double>(whole));

    char* end = at;
    if (negative) {
        *end++ = '-';
    }
    end = std::to_chars(end, at + kCoordinateRoom, whole).ptr;
    *end++ = '.';
    // In float: a float times 10 is exact in double, so rounding that once is the float product; and taking the
    // whole part off a value below 10 is exact. The digits are those of the double steps, found sooner.
#ifdef FLT_EVAL_METHOD
    static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to float at every step");
#endif
    for (int i = 0; i < 4; ++i) {
        frac = frac * 10.0f;
        const auto digit = static_cast<std::int32_t>(frac);
        frac = frac - static_cast<float>(digit);
        *end++ = static_cast<char>('0' + digit);
    }
    return end;
}

void AppendCoordinate(std::string& out, float value)
{
    char text[kCoordinateRoom];
    out.append(text, WriteCoordinate(text, value));
}

} // namespace

std::string IntToText(std::int32_t value)
{
    return std::to_string(value);
}

std::string FormatCoordinate(float value)
{
    std::string text;
    AppendCoordinate(text, value);
    return text;
}

std::string FormatCoordinatePair(float first, float second)
{
    std::string text;
    AppendCoordinate(text, first);
    text += " , ";
    AppendCoordinate(text, second);
    return text;
}

std::string PadNumberText(std::string text, std::string fill)
{
    if (fill.empty()) {
        fill = "0";
    }
    while (text.size() < 3) {
        text.insert(0, fill);
    }
    return text;
}

void AppendMovedSpan(std::string& out, const LineSpan& span, const BaseMotion& motion)
{
    float first = 0.0f;
    float second = 0.0f;
    switch (span.kind) {
    case LineSpan::Kind::Position: {
        motion.MovePosition(span.first, span.second, first, second);
        // The whole text is put together here and appended once.
        char text[2 * kCoordinateRoom + 4];
        char* end = text;
        *end++ = ' ';
        end = WriteCoordinate(end, first);
        *end++ = ' ';
        *end++ = ',';
        *end++ = ' ';
        end = WriteCoordinate(end, second);
        out.append(text, end);
        break;
    }
    case LineSpan::Kind::Heading:
        AppendCoordinate(out, motion.TurnHeading(span.first));
        break;
    case LineSpan::Kind::VectorA:
    case LineSpan::Kind::VectorB:
        motion.TurnVector(span.first, span.second, first, second);
        AppendCoordinate(out, span.kind == LineSpan::Kind::VectorA ? first : second);
        break;
    case LineSpan::Kind::Height:
    case LineSpan::Kind::Array:
        break; // written with the text it adds to, or as its decision says, which only the copy's writer has
    }
}

void AppendTurnedVector(std::string& out, std::string_view text, const LineSpan& span, const BaseMotion& motion)
{
    float a = 0.0f;
    float b = 0.0f;
    motion.TurnVector(span.first, span.second, a, b);
    const std::size_t comma = text.find(',');
    const std::string_view first = TrimWhiteSpace(text.substr(0, comma));
    const std::string_view second = TrimWhiteSpace(text.substr(comma + 1));
    const std::size_t firstBegin = static_cast<std::size_t>(first.data() - text.data());
    const std::size_t secondBegin = static_cast<std::size_t>(second.data() - text.data());
    out.append(text.data(), firstBegin);
    AppendCoordinate(out, a);
    out.append(text.data() + firstBegin + first.size(), secondBegin - firstBegin - first.size());
    AppendCoordinate(out, b);
}

void AppendHeightTerm(std::string& out, HeightMode mode, const BaseMotion& motion, std::string_view oldX,
                      std::string_view oldY, float newX, float newY)
{
    if (mode == HeightMode::Absolute) {
        return;
    }
    const bool ground = mode == HeightMode::Ground;
    out += " + (getTerrainHeightASL [";
    AppendCoordinate(out, ground ? newX : motion.newCenterX);
    out += ", ";
    AppendCoordinate(out, ground ? newY : motion.newCenterY);
    out += "] - getTerrainHeightASL [";
    if (ground) {
        out.append(oldX.data(), oldX.size());
        out += ", ";
        out.append(oldY.data(), oldY.size());
    } else {
        AppendCoordinate(out, motion.centerX);
        out += ", ";
        AppendCoordinate(out, motion.centerY);
    }
    out += "])";
}

} // namespace kestrovan
