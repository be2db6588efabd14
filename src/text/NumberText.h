#pragma once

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
ScannedNumber ScanDecimal(std::string_view text);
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
std::string_view TrimWhiteSpace(std::string_view text);
// Whether the text, after white space, starts with a number: an optional sign, then a digit or "." and a digit.
bool StartsWithNumber(std::string_view text);
// Whether the text is exactly one number by the ScanDecimal rules, with nothing before or after it; its value
// goes to value.
bool IsWholeNumber(std::string_view text, double& value);

// Whether the text begins (after white space) with an integer by the atoi rules.
bool HoldsInteger(std::string_view text);
// The atoi value: base 10, saturating at the 32-bit limits; "2.9" gives 2, no digits give 0.
std::int32_t ReadInteger(std::string_view text);

} // namespace kestrovan
