#pragma once

#include <cstdint>
#include <string>

#include "text/Outcome.h"

namespace kestrovan {

/** A number field's text read whole: the value, or the one line that refuses it. */
struct FieldNumber
{
    // Says nothing for a number; else the error "Error: LABEL is empty." or "Error: LABEL is not a number: "TEXT".".
    Outcome outcome;
    double value = 0.0;
};

// The text, blanks around it removed, must be exactly one number by the number rules (d/D exponents included);
// a leading part is not read, so that a typo never passes as a smaller number. Empty text is refused unless
// emptyMeansZero. label is the field's label without its colon.
FieldNumber ReadFieldNumber(const std::string& label, const std::string& text, bool emptyMeansZero = false);
// The largest angle, either way, that a turn may be typed as: beyond it a typed angle is taken for a slip (an
// exponent too many, digits pasted twice) rather than a number of whole turns. 1e19 itself still reduces exactly
// (to 280).
inline constexpr double kLargestAngle = 1e19;
// The same for an angle, where empty text is no turn: a number that is not finite or lies beyond kLargestAngle
// either way is refused with "Error: LABEL is not an angle: "TEXT".".
FieldNumber ReadFieldAngle(const std::string& label, const std::string& text);
// The same for a count: an optional sign and digits only, saturating at the 32-bit limits as atoi does.
FieldNumber ReadFieldCount(const std::string& label, const std::string& text);
// Whether ReadFieldNumber takes the text (empty text counting as taken when emptyMeansZero).
bool FieldHoldsNumber(const std::string& text, bool emptyMeansZero = false);

} // namespace kestrovan
