#pragma once

#include <string_view>

#include "template/LineScan.h"

namespace kestrovan::reference {

// The same result as the shipped scanner, found by a plain walk over every character: an independent reading
// for tests to compare with.
void ScanLineForReference(std::string_view line, LineScan& out);

} // namespace kestrovan::reference
