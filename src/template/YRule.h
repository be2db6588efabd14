#pragma once

#include <optional>
#include <string>

#include "config/ConfigKeys.h"

namespace kestrovan {

class ConfigStore;

// The configuration key that says where a typed North-to-South Y counts from.
inline constexpr const char* kNorthToSouthOriginKey = configkey::kNorthToSouthOrigin.name;
// The script Y that a typed North-to-South 0 stands for when the configuration does not say.
inline constexpr double kNorthToSouthOrigin = 15350.0;

/** How a typed Y becomes the script's Y: counted southwards from the origin (North-to-South), or typed as the
 *  script's Y itself (South-to-North). The window's fields and the command line turn what was typed into script
 *  coordinates with it, once, at the edge; nothing below them knows which convention was typed. */
struct YRule
{
    bool countsFromNorth = true;
    double origin = kNorthToSouthOrigin; // used when countsFromNorth

    // origin - typed, or typed itself, worked out in double and rounded to float.
    float ScriptY(double typed) const;
    // The shortest text to type for the script Y: one that ScriptY turns back into exactly that float.
    std::string TypedText(float scriptY) const;

    // From a configuration value: empty text means South-to-North; otherwise the value must begin with a number
    // (field rules) that is finite in single precision. nullopt when it does not.
    static std::optional<YRule> FromValue(const std::string& value);
    // From the configuration's value of the key; a configuration without the key, as written before it existed,
    // gives 15350.
    static std::optional<YRule> FromConfig(const ConfigStore& config);
};

} // namespace kestrovan
