// The number reader on arbitrary text, checked against the C library's strtod and strtoll (C locale) wherever
// both must agree: a plain decimal number of sane length.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "template/PastedPosition.h"
#include "template/YRule.h"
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
    // A leading blank sends the text down the full reading: the direct reading of plain decimals finds the same.
    const ScannedNumber full = ScanDecimal(" " + std::string(text));
    FUZZ_CHECK(full.found == scanned.found && (!full.found || full.end == scanned.end + 1) &&
               SameDouble(full.value, scanned.value));
    FUZZ_CHECK(!std::isnan(scanned.value));
    FUZZ_CHECK(SameDouble(ReadDecimal(text), scanned.value));
    const float asFloat = ReadFloat(text);
    FUZZ_CHECK(asFloat == static_cast<float>(scanned.value));
    FUZZ_CHECK(std::signbit(asFloat) == std::signbit(scanned.value));
    FUZZ_CHECK(scanned.found == StartsWithMantissa(text));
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

// A pasted position, and the texts the window puts into its fields, for a value that is read back in its turn.
void CheckFieldTexts(std::string_view text)
{
    const std::optional<PastedPosition> position = ParsePastedPosition(text);
    if (position) {
        FUZZ_CHECK(std::isfinite(position->x) && std::isfinite(position->y));
        FUZZ_CHECK(ReadFloat(FloatFieldText(position->x)) == position->x);
        FUZZ_CHECK(ReadFloat(FloatFieldText(position->y)) == position->y);
    }
    const std::optional<YRule> origin = YRule::FromValue(std::string(text));
    if (text.empty()) {
        FUZZ_CHECK(origin && !origin->countsFromNorth);
    } else {
        FUZZ_CHECK(origin.has_value() == (ScanDecimal(text).found && std::isfinite(ReadFloat(text))));
    }
    if (!origin) {
        return;
    }
    // The typed text for a script Y gives that Y back exactly while double precision has room to spare:
    // an origin and a Y of sane size.
    const float y = position ? position->y : ReadFloat(text.substr(text.size() / 2));
    const bool sane = std::fabs(origin->origin) <= 1e6 && std::fabs(y) <= 1e6 && (y == 0.0f || std::fabs(y) >= 0.01f);
    if (sane) {
        const std::string typed = origin->TypedText(y);
        FUZZ_CHECK(origin->ScriptY(ReadDecimal(typed)) == y);
        FUZZ_CHECK(typed.size() <= 39);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecimal(text);
    CheckInteger(text);
    CheckFieldTexts(text);
    // The edit fields and template tokens hand over pieces of text: every suffix must scan as well.
    if (size > 0) {
        CheckDecimal(text.substr(1));
    }
    return 0;
}
