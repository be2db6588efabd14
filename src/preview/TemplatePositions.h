#pragma once

#include <vector>

#include "template/MapPoint.h"
#include "template/TemplateLine.h"

namespace kestrovan {

// Every position a copy moves, in file order: the scanner's position spans, first X then Y. The one place that
// knows how a loaded template holds its positions.
std::vector<MapPoint> TemplatePositions(const std::vector<TemplateLine>& lines);

} // namespace kestrovan
