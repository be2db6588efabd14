/*
 * Reads number fields strictly, giving either a value or a one-line error. Angles and the
 * yes-or-no check go through ReadFieldNumber, while counts scan their own digits; Refused words
 * the failures of them all.
 */
#include "text/FieldNumber.h"

#include <cmath>

#include "text/NumberText.h"

namespace kestrovan {

namespace {

FieldNumber Refused(const std::string& label, const std::string& text, const char* what)
{
    FieldNumber result;
    result.outcome =
        Outcome::Failed(TrimWhiteSpace(text).empty() ? "Error: " + label + " is empty."
                                                     : "Error: " + label + " is not " + what + ": \"" + text + "\".");
    return result;
}

} // namespace

FieldNumber ReadFieldNumber(const std::string& label, const std::string& text, bool emptyMeansZero)
{
    FieldNumber result;
    if (emptyMeansZero && TrimWhiteSpace(text).empty()) {
        result.outcome = Outcome::Done();
        return result;
    }
    if (!IsWholeNumber(TrimWhiteSpace(text), result.value)) {
        return Refused(label, text, "a number");
    }
    result.outcome = Outcome::Done();
    return result;
}

FieldNumber ReadFieldAngle(const std::string& label, const std::string& text)
{
    FieldNumber result = ReadFieldNumber(label, text, true);
    // An error from ReadFieldNumber passes through unchanged, so abc stays "not a number" while
    // 2e19 becomes "not an angle".
    if (result.outcome.ok && !(std::isfinite(result.value) && std::fabs(result.value) <= kLargestAngle)) {
        result = Refused(label, text, "an angle");
    }
    return result;
}

FieldNumber ReadFieldCount(const std::string& label, const std::string& text)
{
    const std::string_view trimmed = TrimWhiteSpace(text);
    std::size_t digits = (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-')) ? 1 : 0;
    const std::size_t first = digits;
    while (digits < trimmed.size() && trimmed[digits] >= '0' && trimmed[digits] <= '9') {
        ++digits;
    }
    // The first test catches empty text and a lone sign, the second anything after the digits:
    // "-12" passes with first 1 and digits 3, but "12.5" stops at 2 of 4.
    if (digits == first || digits != trimmed.size()) {
        return Refused(label, text, "a whole number");
    }
    FieldNumber result;
    result.outcome = Outcome::Done();
    result.value = ReadInteger(trimmed);
    return result;
}

bool FieldHoldsNumber(const std::string& text, bool emptyMeansZero)
{
    // The label matters only to the error text, which is dropped here.
    return ReadFieldNumber(std::string(), text, emptyMeansZero).outcome.ok;
}

} // namespace kestrovan
