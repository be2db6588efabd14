#include "text/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kestrovan {

namespace {

bool IsBlank(char c)
{
    // White space of the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

ScannedNumber ScanDecimal(std::string_view text)
{
    ScannedNumber result;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The mantissa's digits, kept without the point, and the power of ten the point stands for.
    std::string digits;
    long long pointShift = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (digits.empty() && c == '0') {
                if (seenPoint) {
                    --pointShift;
                }
                continue;
            }
            // Digits past the first 800 cannot change a double; they only move the point.
            if (digits.size() < 800) {
                digits += c;
                if (seenPoint) {
                    --pointShift;
                }
            } else if (!seenPoint) {
                ++pointShift;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return result;
    }

    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (exponent < 100000) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
            }
            if (expNegative) {
                exponent = -exponent;
            }
            i = j;
        }
    }

    result.found = true;
    result.end = i;
    if (digits.empty()) {
        result.value = negative ? -0.0 : 0.0;
        return result;
    }

    const long long power = exponent + pointShift;
    // Magnitude of the number as the position of its leading digit.
    const long long leading = power + static_cast<long long>(digits.size());
    double value;
    if (leading > 400) {
        value = std::numeric_limits<double>::infinity();
    } else if (leading < -400) {
        value = 0.0;
    } else {
        std::string normalized = digits + "e" + std::to_string(power);
        auto [ptr, ec] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
        (void)ptr;
        if (ec == std::errc::result_out_of_range) {
            value = leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (ec != std::errc()) {
            value = 0.0;
        }
    }
    result.value = negative ? -value : value;
    return result;
}

double ReadDecimal(std::string_view text)
{
    return ScanDecimal(text).value;
}

float ReadFloat(std::string_view text)
{
    return static_cast<float>(ReadDecimal(text));
}

bool HoldsInteger(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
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
        if (magnitude > kLimit) {
            magnitude = kLimit;
        }
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(magnitude >= kLimit ? kLimit - 1 : magnitude);
}

} // namespace kestrovan
