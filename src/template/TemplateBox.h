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

    // Takes in every position of the line that moves whatever the rest of the file holds.
    void Add(const LineScan& scan);
    void Add(float x, float y);
    // Whether the point lies in the box grown by margin on every side.
    bool Near(float x, float y, float margin) const;
    // The middle of the box, or (0, 0) when no position was seen.
    void Center(float& centerX, float& centerY) const;
};

} // namespace kestrovan
