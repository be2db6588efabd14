#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kestrovan {

/** Result of scanning a decimal number by the C library's atof rules in the C locale. */
struct ScannedNumber
{
    double value = 0.0;  // 0 when no number was found
    bool found = false;  // the text began (after white space) with a number
    std::size_t end = 0; // position just past the number; 0 when none was found
};

// Leading white space, an optional sign, digits with at most one ".", and an optional exponent
// introduced by e, E, d or D. "inf", "nan" and hex are no number. Beyond double range: infinite or 0.
inline ScannedNumber ScanDecimal(std::string_view text);
// The same reading without the direct path for plain decimals: what ScanDecimal must always agree with.
ScannedNumber ScanDecimalInFull(std::string_view text);
// The atof value of the text, in double.
double ReadDecimal(std::string_view text);
// The atof value rounded to the nearest float; beyond float range it is infinite.
float ReadFloat(std::string_view text);

// The shortest text of the value whose ReadDecimal value the test accepts: plain decimals, fewest first, then the
// exponent form for values the plain form cannot reach; failing both, the shortest text of the value itself.
std::string ShortestDecimalText(double value, const std::function<bool(double)>& accepts);
// The shortest text that a number field reads back as exactly this float.
std::string FloatFieldText(float value);
// The text without the white space (space, tab, CR, LF, VT, FF) at its start and end.
inline std::string_view TrimWhiteSpace(std::string_view text);
// Whether the text, after white space, starts with a number: an optional sign, then a digit or "." and a digit.
bool StartsWithNumber(std::string_view text);
// Whether the text is exactly one number by the ScanDecimal rules, with nothing before or after it; its value
// goes to value.
inline bool IsWholeNumber(std::string_view text, double& value);

// Whether the text begins (after white space) with an integer by the atoi rules.
bool HoldsInteger(std::string_view text);
// The atoi value: base 10, saturating at the 32-bit limits; "2.9" gives 2, no digits give 0.
std::int32_t ReadInteger(std::string_view text);

// White space of the C locale: space, tab, CR, LF, VT and FF.
inline constexpr std::array<bool, 256> kNumberBlanks = [] {
    std::array<bool, 256> blanks{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        blanks[static_cast<unsigned char>(c)] = true;
    }
    return blanks;
}();

inline bool IsNumberBlank(char c)
{
    return kNumberBlanks[static_cast<unsigned char>(c)];
}

inline ScannedNumber ScanDecimal(std::string_view text)
{
    // A plain decimal of at most fifteen digits (a sign, digits and at most one "." and no exponent) is read
    // directly: its mantissa and power of ten are exact doubles, so one division rounds exactly as the full
    // conversion does. Anything else, leading white space too, is read in full. Numbers of a template are read
    // by the million, so this path is inline and goes a byte at a time without more ado.
    constexpr std::size_t kExactDigits = 15;
    static constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Past fifteen digits the mantissa may wrap; such a number is read in full and the wrapped value not used.
    std::uint64_t mantissa = 0;
    const char* const wholeBegin = p;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
        mantissa = mantissa * 10 + static_cast<unsigned char>(*p - '0');
        ++p;
    }
    std::size_t digits = static_cast<std::size_t>(p - wholeBegin);
    std::size_t decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        const char* const fractionBegin = p;
        while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
            mantissa = mantissa * 10 + static_cast<unsigned char>(*p - '0');
            ++p;
        }
        decimals = static_cast<std::size_t>(p - fractionBegin);
        digits += decimals;
    }
    if (digits == 0 && (begin == end || !IsNumberBlank(*begin))) {
        return ScannedNumber(); // a word or a string: only white space before a number is read in full
    }
    const char next = p != end ? static_cast<char>(*p | 0x20) : '\0';
    if (digits == 0 || digits > kExactDigits || next == 'e' || next == 'd') {
        return ScanDecimalInFull(text);
    }
    const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    ScannedNumber result;
    result.value = negative ? -value : value;
    result.found = true;
    result.end = static_cast<std::size_t>(p - begin);
    return result;
}

inline std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsNumberBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsNumberBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

inline bool IsWholeNumber(std::string_view text, double& value)
{
    if (text.empty() || IsNumberBlank(text.front())) {
        return false;
    }
    const ScannedNumber number = ScanDecimal(text);
    value = number.value;
    return number.found && number.end == text.size();
}

} // namespace kestrovan
