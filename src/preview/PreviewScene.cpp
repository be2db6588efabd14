/*
 * Picks round lengths for the scale bar and the grid, writes them as labels, and works out the box
 * the view has to fit. Both choosers turn a pixel limit into metres at the given scale, then try
 * small steps of a power of ten. The spacing from ChooseGridSpacing feeds GridValues for the lines
 * and GridLabel for the decimals, so one spacing has to serve all three.
 */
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
    // 0.5 gives ceil(0.30) = 1 decimal, 0.02 gives ceil(1.70) = 2. The 1e-9 keeps a logarithm a
    // hair above a whole number from adding a decimal.
    return FixedText(metres, static_cast<int>(std::ceil(-std::log10(metres) - 1e-9))) + " m";
}

} // namespace

ScaleBar ChooseScaleBar(double pixelsPerMetre, double longest)
{
    ScaleBar bar;
    // Written as negated comparisons so that NaN fails too; the bar then keeps zero lengths and an
    // empty label.
    if (!(pixelsPerMetre > 0.0) || !std::isfinite(pixelsPerMetre) || !(longest > 0.0)) {
        return bar;
    }
    const double mostMetres = longest / pixelsPerMetre;
    const double power = std::pow(10.0, std::floor(std::log10(mostMetres)));
    bar.metres = power;
    // At 0.5 pixels per metre, 140 pixels hold 280 m: the power is 100, 200 fits and 500 does not,
    // so the bar is 200 m in 100 pixels.
    for (const double step : {2.0, 5.0, 10.0}) {
        if (step * power <= mostMetres) {
            bar.metres = step * power;
        }
    }
    bar.pixels = bar.metres * pixelsPerMetre;
    bar.label = LengthLabel(bar.metres);
    return bar;
}

double ChooseGridSpacing(double pixelsPerMetre, double minimumPixels)
{
    if (!(pixelsPerMetre > 0.0) || !std::isfinite(pixelsPerMetre) || !(minimumPixels > 0.0)) {
        return 0.0;
    }
    const double leastMetres = minimumPixels / pixelsPerMetre;
    const double power = std::pow(10.0, std::floor(std::log10(leastMetres)));
    // At 0.5 pixels per metre, 70 pixels are 140 m: 100 is too short, so 200 is taken.
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= leastMetres) {
            return step * power;
        }
    }
    return 10.0 * power;
}

std::vector<double> GridValues(double low, double high, double spacing)
{
    std::vector<double> values;
    if (!(spacing > 0.0) || !std::isfinite(low) || !std::isfinite(high) || high < low) {
        return values;
    }
    // A grid of more lines than a picture could show is no grid.
    constexpr double kMostLines = 1000.0;
    const double first = std::ceil(low / spacing);
    const double last = std::floor(high / spacing);
    if (last - first > kMostLines) {
        return values;
    }
    // Counts whole multiples and multiplies each, so rounding errors do not add up along the grid.
    for (double step = first; step <= last; step += 1.0) {
        values.push_back(step * spacing);
    }
    return values;
}

std::string GridLabel(double value, double spacing)
{
    const int decimals = spacing >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(spacing) - 1e-9));
    std::string text = FixedText(value, decimals);
    // No "-0".
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') {
        text.erase(0, 1);
    }
    return text;
}

std::string GridYLabel(double scriptY, double spacing, const YRule& rule)
{
    return GridLabel(rule.countsFromNorth ? rule.origin - scriptY : scriptY, spacing);
}

MapBounds PreviewScene::Bounds() const
{
    MapBounds bounds = original.Bounds();
    if (showCopy) {
        bounds.Add(copy.Bounds());
    }
    bounds.Add(pointLine);
    bounds.Add(lookAlikes);
    for (const auto& box : pointCopies) {
        bounds.Add(std::vector<MapPoint>(box.begin(), box.end()));
    }
    if (!bounds.any && map.Any()) {
        bounds.Add(MapPoint{0.0, 0.0});
        bounds.Add(MapPoint{map.sizeMetres, map.sizeMetres});
    }
    return bounds;
}

} // namespace kestrovan
