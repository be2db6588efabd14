#pragma once

#include <vector>

#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"

namespace kestrovan {

// Every position a copy moves, in file order, first X then Y, from a template parsed whole as the window and the
// CLI hold it.
std::vector<MapPoint> TemplatePositions(const ParsedTemplate& parsed);

} // namespace kestrovan
