#include "text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "text/ByteSearch.h"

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

// What a number beyond double range reads as: infinite when it is large, 0 when it is tiny.
double OutOfRangeValue(std::string_view mantissa, std::string_view exponent)
{
    // Position of the leading non-zero digit relative to the point.
    long long leading = 0;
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
    for (char c : exponent) {
        if (c == '-') {
            expNegative = true;
        } else if (IsDigit(c) && power < 100000) {
            power = power * 10 + (c - '0');
        }
    }
    leading += expNegative ? -power : power;
    return leading > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The full reading, for every number the direct reading below does not take.
ScannedNumber ScanInFull(std::string_view text)
{
    ScannedNumber result;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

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
    if (ec == std::errc::result_out_of_range) {
        value = OutOfRangeValue(text.substr(mantissaStart, mantissaEnd - mantissaStart),
                                exponentMark == std::string_view::npos
                                    ? std::string_view()
                                    : text.substr(exponentMark + 1, i - exponentMark - 1));
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    result.value = negative ? -value : value;
    return result;
}

/** A run of decimal digits read eight bytes at a time: how many there are and their value. */
struct DigitRun
{
    std::size_t count = 0;
    std::uint64_t value = 0;
};

// The digits from i on, one at a time.
DigitRun ReadDigitsOneByOne(std::string_view text, std::size_t i)
{
    DigitRun run;
    std::size_t j = i;
    while (j < text.size() && IsDigit(text[j])) {
        run.value = run.value * 10 + static_cast<std::uint64_t>(text[j] - '0');
        ++j;
    }
    run.count = j - i;
    return run;
}

// The digits from i on. Eight bytes are looked at in one step while the text has them; a run of eight digits
// or more, or fewer than eight bytes left, is read one digit at a time.
inline DigitRun ReadDigits(std::string_view text, std::size_t i)
{
#if defined(_WIN32) || (defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
    // The folding below takes the text's first byte as the lowest of the eight.
    if (text.size() - i >= 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + i, 8);
        // Each byte less '0' is below ten exactly for a digit; the top bits of the sums mark the other bytes,
        // and no sum carries into the next byte.
        const std::uint64_t less = bytes ^ 0x3030303030303030ULL;
        const std::uint64_t others =
            (((less & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | less) & 0x8080808080808080ULL;
        if (others != 0) {
            DigitRun run;
            run.count = static_cast<std::size_t>(LowestSetBit64(others)) / 8;
            if (run.count == 0) {
                return run;
            }
            // The digits moved to the top bytes, with zeros before them, and folded pairwise: first byte is the
            // highest digit on a little-endian machine.
            std::uint64_t v = less << (8 * (8 - run.count));
            v = (v * 10) + (v >> 8);
            v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
                 (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
                32;
            run.value = v;
            return run;
        }
    }
#endif
    return ReadDigitsOneByOne(text, i);
}

} // namespace

ScannedNumber ScanDecimal(std::string_view text)
{
    // A plain decimal of at most fifteen digits (a sign, digits and at most one "." and no exponent) is read
    // directly: its mantissa and power of ten are exact doubles, so one division rounds exactly as the full
    // conversion does. Anything else, leading white space too, is read in full.
    constexpr std::size_t kExactDigits = 15;
    static constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const std::size_t size = text.size();
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Runs beyond fifteen digits may wrap the mantissa; such a number is read in full before it is used.
    const DigitRun whole = ReadDigits(text, i);
    i += whole.count;
    std::uint64_t mantissa = whole.value;
    std::size_t digits = whole.count;
    std::size_t decimals = 0;
    if (i < size && text[i] == '.') {
        ++i;
        const DigitRun fraction = ReadDigits(text, i);
        i += fraction.count;
        decimals = fraction.count;
        digits += decimals;
        if (digits <= kExactDigits) {
            mantissa = mantissa * static_cast<std::uint64_t>(kPowersOfTen[decimals]) + fraction.value;
        }
    }
    const char next = i < size ? static_cast<char>(text[i] | 0x20) : '\0';
    if (digits == 0 || digits > kExactDigits || next == 'e' || next == 'd') {
        return ScanInFull(text);
    }
    const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    ScannedNumber result;
    result.value = negative ? -value : value;
    result.found = true;
    result.end = i;
    return result;
}

std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = SkipBlanks(text);
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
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

bool IsWholeNumber(std::string_view text, double& value)
{
    if (text.empty() || IsBlank(text.front())) {
        return false;
    }
    const ScannedNumber number = ScanDecimal(text);
    value = number.value;
    return number.found && number.end == text.size();
}

double ReadDecimal(std::string_view text)
{
    return ScanDecimal(text).value;
}

float ReadFloat(std::string_view text)
{
    return static_cast<float>(ReadDecimal(text));
}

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
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

std::string FloatFieldText(float value)
{
    return ShortestDecimalText(value, [value](double read) { return static_cast<float>(read) == value; });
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
