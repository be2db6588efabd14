#include "preview/PreviewScene.h"

#include <charconv>
#include <cmath>

namespace kestrovan {

namespace {

std::string FixedText(double value, int decimals)
{
    // Not printf: its decimal point follows the locale.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

std::string LengthLabel(double metres)
{
    // Round lengths only: whole kilometres from 1 km, metres below, with the few decimals a small bar needs.
    if (metres >= 1000.0) {
        return FixedText(metres / 1000.0, 0) + " km";
    }
    if (metres >= 1.0) {
        return FixedText(metres, 0) + " m";
    }
    return FixedText(metres, static_cast<int>(std::ceil(-std::log10(metres) - 1e-9))) + " m";
}

} // namespace

ScaleBar ChooseScaleBar(double pixelsPerMetre, double longest)
{
    ScaleBar bar;
    if (!(pixelsPerMetre > 0.0) || !std::isfinite(pixelsPerMetre) || !(longest > 0.0)) {
        return bar;
    }
    const double mostMetres = longest / pixelsPerMetre;
    const double power = std::pow(10.0, std::floor(std::log10(mostMetres)));
    bar.metres = power;
    for (const double step : {2.0, 5.0, 10.0}) {
        if (step * power <= mostMetres) {
            bar.metres = step * power;
        }
    }
    bar.pixels = bar.metres * pixelsPerMetre;
    bar.label = LengthLabel(bar.metres);
    return bar;
}

MapBounds PreviewScene::Bounds() const
{
    MapBounds bounds = original.Bounds();
    if (showCopy) {
        bounds.Add(copy.Bounds());
    }
    bounds.Add(pointLine);
    return bounds;
}

} // namespace kestrovan
