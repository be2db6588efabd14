#pragma once

#include <string>
#include <vector>

#include "template/TemplateLine.h"

namespace kestrovan {

/** A template in memory: its records in file order and the centre of the X/Y box of its positions. */
struct LoadedTemplate
{
    std::vector<TemplateLine> lines;
    float centerX = 0.0f;
    float centerY = 0.0f;
    bool readable = false; // the file opened and was not empty
};

// Reads every meaningful line of the file, the last one included when it has no line end.
LoadedTemplate LoadTemplateFile(const std::string& path);
// Centre of the bounding box of the records that have a position; (0, 0) when none has.
void ComputeTemplateCenter(const std::vector<TemplateLine>& lines, float& centerX, float& centerY);

} // namespace kestrovan
