/*
 * Converts between a typed Y and the script's Y: when counting from the north, each is the origin
 * less the other, so 10000 typed with origin 15360 is script Y 5360. The origin is read from the
 * config.
 */
#include "template/NorthToSouthOrigin.h"

#include <cmath>

#include "config/ConfigStore.h"
#include "text/NumberText.h"

namespace kestrovan {

float NorthToSouthOrigin::ScriptY(double typed) const
{
    return static_cast<float>(countsFromNorth ? origin - typed : typed);
}

std::string NorthToSouthOrigin::TypedText(float scriptY) const
{
    if (!countsFromNorth) {
        return FloatFieldText(scriptY);
    }
    // A candidate counts only if ScriptY turns it back into exactly the same float.
    return ShortestDecimalText(origin - static_cast<double>(scriptY),
                               [this, scriptY](double typed) { return ScriptY(typed) == scriptY; });
}

std::optional<NorthToSouthOrigin> NorthToSouthOrigin::FromValue(const std::string& value)
{
    NorthToSouthOrigin result;
    if (value.empty()) {
        result.countsFromNorth = false;
        return result;
    }
    const ScannedNumber number = ScanDecimal(value);
    // Checked as a float because ScriptY returns one: 1e39 fits a double but is refused here.
    if (!number.found || !std::isfinite(static_cast<float>(number.value))) {
        return std::nullopt;
    }
    result.origin = number.value;
    return result;
}

std::optional<NorthToSouthOrigin> NorthToSouthOrigin::FromConfig(const ConfigStore& config)
{
    if (!config.HasKey(kNorthToSouthOriginKey)) {
        return NorthToSouthOrigin();
    }
    return FromValue(config.GetValue(kNorthToSouthOriginKey));
}

} // namespace kestrovan
