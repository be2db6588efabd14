#pragma once

#include <string>
#include <vector>

#include "template/TemplateLine.h"

namespace kestrovan {

// Fills the record from one template line (without its line break). Every field is set, so a record may be reused.
// A line with createVehicle or setPos but without the position shape becomes a plain line.
void ParseTemplateLine(TemplateLine& record, const std::string& line);

// Splits on ",", each token with its outer spaces removed; text without a comma comes back untouched.
int SplitByComma(std::string text, std::vector<std::string>& tokens);
std::string& TrimLeadingSpaces(std::string& text);
std::string& TrimTrailingSpaces(std::string& text);
int CountCommas(const std::string& text);

} // namespace kestrovan
