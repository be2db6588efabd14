/*
 * Reads numbers from the start of a text by atof and atoi style rules, and finds short decimal
 * texts that read back as a wanted value. ReadDecimal goes through the inline ScanDecimal, which
 * hands exponents, long numbers and leading white space to ScanDecimalInFull; that one finds the
 * number's extent by hand and leaves the conversion to from_chars. ShortestDecimalText checks each
 * candidate with ReadDecimal, so writing and reading follow the same rules.
 */
#include "text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kestrovan {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsNumberBlank(text[i])) {
        ++i;
    }
    return i;
}

// What a number beyond double range reads as: infinite when it is large, 0 when it is tiny.
double OutOfRangeValue(std::string_view mantissa, std::string_view exponent)
{
    // Position of the leading non-zero digit relative to the point.
    long long leading = 0;
    // Counts so that the value is 0.d... times ten to the power of leading: "123.4" gives 3, "0.5"
    // gives 0 and "0.001" gives -2.
    bool seenPoint = false;
    bool seenNonZero = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenNonZero && c == '0') {
            if (seenPoint) {
                --leading;
            }
        } else {
            seenNonZero = true;
            if (!seenPoint) {
                ++leading;
            }
        }
    }
    long long power = 0;
    bool expNegative = false;
    // Digits stop being taken once power reaches 100000, so a very long exponent cannot overflow
    // it.
    for (char c : exponent) {
        if (c == '-') {
            expNegative = true;
        } else if (IsDigit(c) && power < 100000) {
            power = power * 10 + (c - '0');
        }
    }
    leading += expNegative ? -power : power;
    // The sign alone decides, as only values out of range get here: 1e400 gives 1 + 400 = 401 and
    // infinity, 1e-400 gives -399 and 0.
    return leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

ScannedNumber ScanDecimalInFull(std::string_view text)
{
    ScannedNumber result;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The sign is kept out of the number because from_chars accepts no leading plus.
    const std::size_t mantissaStart = i;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number; found stays false and end stays 0.
    if (!anyDigit) {
        return result;
    }
    const std::size_t mantissaEnd = i;

    // An exponent counts only with at least one digit; "1e" is the number 1 followed by text.
    std::size_t exponentMark = std::string_view::npos;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        // j looks ahead and i moves only when a digit follows, so "1e+" ends just after the 1.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            exponentMark = i;
            i = j;
        }
    }

    result.found = true;
    result.end = i;

    std::string_view number = text.substr(mantissaStart, i - mantissaStart);
    // Declared out here because number may view it until from_chars has run.
    std::string withE;
    if (exponentMark != std::string_view::npos && (text[exponentMark] == 'd' || text[exponentMark] == 'D')) {
        // The Fortran-style exponent letter is read like e.
        withE.assign(number);
        withE[exponentMark - mantissaStart] = 'e';
        number = withE;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    // from_chars leaves value untouched when the result is out of range, so it is worked out from
    // the text.
    if (ec == std::errc::result_out_of_range) {
        value = OutOfRangeValue(text.substr(mantissaStart, mantissaEnd - mantissaStart),
                                exponentMark == std::string_view::npos
                                    ? std::string_view()
                                    : text.substr(exponentMark + 1, i - exponentMark - 1));
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    // Negating last keeps the sign of zero: "-0" reads as -0.0.
    result.value = negative ? -value : value;
    return result;
}

bool StartsWithNumber(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
    }
    return i < text.size() && IsDigit(text[i]);
}

double ReadDecimal(std::string_view text)
{
    return ScanDecimal(text).value;
}

float ReadFloat(std::string_view text)
{
    return static_cast<float>(ReadDecimal(text));
}

// Tries 0 to 17 digits after the point in the plain form, then in the exponent form, and returns
// the first text that accepts approves. For 1e-30 the plain texts are all zeros, so a test for
// that value is met only by the exponent form.
std::string ShortestDecimalText(double value, const std::function<bool(double)>& accepts)
{
    // Plain decimals while they stay short, the exponent form for very large and very small values.
    constexpr double kPlainLimit = 1e15;
    constexpr int kMostDigits = 17;
    char buffer[64];
    const auto firstAccepted = [&](std::chars_format format) {
        for (int digits = 0; digits <= kMostDigits; ++digits) {
            const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value, format, digits);
            if (written.ec != std::errc()) {
                break;
            }
            std::string text(buffer, written.ptr);
            if (accepts(ReadDecimal(text))) {
                return text;
            }
        }
        return std::string();
    };
    if (std::isfinite(value) && std::fabs(value) < kPlainLimit) {
        std::string text = firstAccepted(std::chars_format::fixed);
        if (!text.empty()) {
            return text;
        }
    }
    std::string text = firstAccepted(std::chars_format::scientific);
    if (!text.empty()) {
        return text;
    }
    // Reached when no candidate was accepted, as with infinity under FloatFieldText: its text
    // "inf" reads back as 0.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

std::string FloatFieldText(float value)
{
    // Comparing as float keeps the text short: 0.1f is about 0.1000000015 as a double, yet "0.1"
    // already rounds to the same float.
    return ShortestDecimalText(value, [value](double read) { return static_cast<float>(read) == value; });
}

bool HoldsInteger(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // No point is allowed before the digit, so ".5" holds no integer although StartsWithNumber
    // accepts it.
    return i < text.size() && IsDigit(text[i]);
}

std::int32_t ReadInteger(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long kLimit = 2147483648LL;
    long long magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping at every digit keeps the next multiplication far inside long long, however many
        // digits follow.
        if (magnitude > kLimit) {
            magnitude = kLimit;
        }
    }
    // The limit is 2 to the power 31: negated it is exactly the lowest 32-bit value, while a
    // positive number must stop one below, at 2147483647.
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(magnitude >= kLimit ? kLimit - 1 : magnitude);
}

} // namespace kestrovan
