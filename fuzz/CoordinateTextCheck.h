#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include "text/FloatMath.h"
#include "text/NumberText.h"

namespace kestrovan::fuzz {

// -?digits.dddd and nothing else.
inline bool IsFourDecimalText(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    if (i == wholeStart || i >= text.size() || text[i] != '.') {
        return false;
    }
    ++i;
    if (text.size() - i != 4) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// The text, read back, lies within half the last decimal (plus the float's own spacing) of the value.
inline bool ReadsBackClose(std::string_view text, float value)
{
    const float back = ReadFloat(text);
    const float magnitude = std::fabs(value);
    const double ulp = static_cast<double>(std::nextafter(magnitude, std::numeric_limits<float>::infinity())) -
                       static_cast<double>(magnitude);
    // Two roundings to float lie between: value + half in the formatter, and the text read back.
    return std::fabs(static_cast<double>(back) - static_cast<double>(value)) <= 0.00005 + 2.0 * ulp;
}

} // namespace kestrovan::fuzz
