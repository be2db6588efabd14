#pragma once

#include "template/LineScan.h"

namespace kestrovan {

/** The X/Y bounding box of the positions seen so far. */
struct TemplateBox
{
    bool any = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    // Takes in every position of the line.
    void Add(const LineScan& scan);
    // The middle of the box, or (0, 0) when no position was seen.
    void Center(float& centerX, float& centerY) const;
};

} // namespace kestrovan
