#include "template/TemplateBox.h"

namespace kestrovan {

void TemplateBox::Add(const LineScan& scan)
{
    for (const LineSpan& span : scan.spans) {
        if (span.kind != LineSpan::Kind::Position) {
            continue;
        }
        const float x = span.first;
        const float y = span.second;
        // The box starts from the first position, so no coordinate is too large for it.
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            continue;
        }
        if (x < minX) {
            minX = x;
        }
        if (maxX < x) {
            maxX = x;
        }
        if (y < minY) {
            minY = y;
        }
        if (maxY < y) {
            maxY = y;
        }
    }
}

void TemplateBox::Center(float& centerX, float& centerY) const
{
    centerX = 0.0f;
    centerY = 0.0f;
    if (any) {
        centerX = static_cast<float>((static_cast<double>(maxX) + static_cast<double>(minX)) * 0.5);
        centerY = static_cast<float>((static_cast<double>(maxY) + static_cast<double>(minY)) * 0.5);
    }
}

} // namespace kestrovan
