#pragma once

#include <string>

namespace kestrovan {

/** One configuration key and its value. */
struct ConfigEntry
{
    std::string key;
    std::string value;       // empty for "(blank)"
    bool overridden = false; // the program configuration file or the run added or changed it
};

} // namespace kestrovan
