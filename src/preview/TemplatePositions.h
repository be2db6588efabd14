#pragma once

#include <vector>

#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateLine.h"

namespace kestrovan {

// Every position a copy moves, in file order: the scanner's position spans, first X then Y. The one place that
// knows how a loaded template holds its positions.
std::vector<MapPoint> TemplatePositions(const std::vector<TemplateLine>& lines);
// The same from a template parsed whole, as the window and the CLI hold it.
std::vector<MapPoint> TemplatePositions(const ParsedTemplate& parsed);

} // namespace kestrovan
