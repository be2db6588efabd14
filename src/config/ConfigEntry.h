#pragma once

#include <string>

namespace kestrovan {

/** One configuration key and its value. */
struct ConfigEntry
{
    std::string key;
    std::string value;       // empty for "(blank)"
    bool overridden = false; // the program configuration file added or changed it: it is written back
};

} // namespace kestrovan
