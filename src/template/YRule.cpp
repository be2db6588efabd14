/*
 * Converts between typed Y values and script floats, under a rule parsed from configuration text.
 * TypedText checks its candidates through ScriptY, so both directions share one rounding.
 */
#include "template/YRule.h"

#include <cmath>

#include "config/ConfigStore.h"
#include "text/NumberText.h"

namespace kestrovan {

float YRule::ScriptY(double typed) const
{
    return static_cast<float>(countsFromNorth ? origin - typed : typed);
}

std::string YRule::TypedText(float scriptY) const
{
    if (!countsFromNorth) {
        return FloatFieldText(scriptY);
    }
    // Subtracting again undoes ScriptY: with origin 15350, script Y 350 gives 15000.
    return ShortestDecimalText(origin - static_cast<double>(scriptY),
                               [this, scriptY](double typed) { return ScriptY(typed) == scriptY; });
}

std::optional<YRule> YRule::FromValue(const std::string& value)
{
    YRule result;
    if (value.empty()) {
        result.countsFromNorth = false;
        return result;
    }
    const ScannedNumber number = ScanDecimal(value);
    // The check is made on the float because 1e39 is finite as a double but not in single
    // precision.
    if (!number.found || !std::isfinite(static_cast<float>(number.value))) {
        return std::nullopt;
    }
    result.origin = number.value;
    return result;
}

std::optional<YRule> YRule::FromConfig(const ConfigStore& config)
{
    if (!config.HasKey(kNorthToSouthOriginKey)) {
        return YRule();
    }
    return FromValue(config.GetValue(kNorthToSouthOriginKey));
}

} // namespace kestrovan
