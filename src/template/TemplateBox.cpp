/*
 * Grows a bounding box one position at a time and answers proximity and centre queries from it;
 * while any is false the four limits mean nothing.
 */
#include "template/TemplateBox.h"

namespace kestrovan {

void TemplateBox::Add(const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        // A conditional span may yet turn out to stay, so it must not stretch the box.
        if (span.kind == LineSpan::Kind::Position && !span.Conditional()) {
            Add(span.first, span.second);
        }
    }
}

void TemplateBox::Add(float x, float y)
{
    // The box starts from the first position, so no coordinate is too large for it.
    if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
        return;
    }
    minX = x < minX ? x : minX;
    maxX = maxX < x ? x : maxX;
    minY = y < minY ? y : minY;
    maxY = maxY < y ? y : maxY;
}

bool TemplateBox::Near(float x, float y, float margin) const
{
    // Double keeps a small margin from being rounded away beside a large coordinate.
    const double m = margin;
    return any && x >= minX - m && x <= maxX + m && y >= minY - m && y <= maxY + m;
}

void TemplateBox::Center(float& centerX, float& centerY) const
{
    centerX = 0.0f;
    centerY = 0.0f;
    if (any) {
        // Summed in double, since two floats near 3e38 would overflow a float before the halving.
        centerX = static_cast<float>((static_cast<double>(maxX) + static_cast<double>(minX)) * 0.5);
        centerY = static_cast<float>((static_cast<double>(maxY) + static_cast<double>(minY)) * 0.5);
    }
}

} // namespace kestrovan
