// The number reader on arbitrary text, checked against the C library's strtod and strtoll (C locale) wherever
// both must agree: a plain decimal number of sane length.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "text/NumberText.h"

using namespace kestrovan;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether the text, after blanks and a sign, begins with a decimal mantissa: a digit, or "." and a digit.
bool StartsWithMantissa(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
    }
    return i < text.size() && IsDigit(text[i]);
}

void CheckDecimal(std::string_view text)
{
    const ScannedNumber scanned = ScanDecimal(text);
    FUZZ_CHECK(scanned.end <= text.size());
    FUZZ_CHECK(!std::isnan(scanned.value));
    FUZZ_CHECK(SameDouble(ReadDecimal(text), scanned.value));
    const float asFloat = ReadFloat(text);
    FUZZ_CHECK(asFloat == static_cast<float>(scanned.value));
    FUZZ_CHECK(std::signbit(asFloat) == std::signbit(scanned.value));
    FUZZ_CHECK(scanned.found == StartsWithMantissa(text));
    const ScannedNumber measured = MeasureDecimal(text);
    FUZZ_CHECK(measured.found == scanned.found && measured.end == scanned.end);
    if (!scanned.found) {
        FUZZ_CHECK(scanned.end == 0);
        FUZZ_CHECK(SameDouble(scanned.value, 0.0));
        return;
    }
    // The number ends on a digit or on the mantissa's point, never on a sign, blank or exponent letter.
    const char last = text[scanned.end - 1];
    FUZZ_CHECK(IsDigit(last) || last == '.');
    // Scanning the number alone gives the same result: nothing after it counted.
    const ScannedNumber alone = ScanDecimal(text.substr(0, scanned.end));
    FUZZ_CHECK(alone.found && alone.end == scanned.end && SameDouble(alone.value, scanned.value));

    // Reference: strtod on the scanned text with a "d" exponent written as "e". Both round correctly, so they
    // agree exactly as long as no digit is dropped (the reader keeps 800) and the exponent is not clamped.
    if (scanned.end > 200) {
        return;
    }
    std::string reference(text.substr(0, scanned.end));
    for (char& c : reference) {
        if (c == 'd' || c == 'D') {
            c = 'e';
        }
    }
    char* stop = nullptr;
    errno = 0;
    const double expected = std::strtod(reference.c_str(), &stop);
    FUZZ_CHECK(stop == reference.c_str() + reference.size());
    FUZZ_CHECK(SameDouble(scanned.value, expected));
}

void CheckInteger(std::string_view text)
{
    const std::int32_t value = ReadInteger(text);
    // Reference: strtoll, which saturates at 64 bits where the reader saturates at 32. A zero byte ends the
    // C string, and it stops the reader's digits just the same.
    const std::string copy(text.substr(0, text.find('\0')));
    char* stop = nullptr;
    errno = 0;
    long long expected = std::strtoll(copy.c_str(), &stop, 10);
    FUZZ_CHECK(HoldsInteger(text) == (stop != copy.c_str()));
    if (expected > std::numeric_limits<std::int32_t>::max()) {
        expected = std::numeric_limits<std::int32_t>::max();
    }
    if (expected < std::numeric_limits<std::int32_t>::min()) {
        expected = std::numeric_limits<std::int32_t>::min();
    }
    FUZZ_CHECK(value == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecimal(text);
    CheckInteger(text);
    // The edit fields and template tokens hand over pieces of text: every suffix must scan as well.
    if (size > 0) {
        CheckDecimal(text.substr(1));
    }
    return 0;
}
