#pragma once

#include <string>

namespace kestrovan::testing {

// The defaults configuration the tests write: every path the program needs. It sets no Y origin, so the key's own
// value holds unless a test adds the line (DefaultsWithLine).
inline constexpr const char* kDefaultsText = "// test defaults\r\n"
                                             "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n"
                                             "[SYSTEM_PATH] = SystemData\r\n"
                                             "[OUTPUT_PATH] = Output\r\n"
                                             "[POINTS_FILE] = points.txt\r\n"
                                             "[END]\r\n";
// The program configuration a test's program folder starts with: nothing overridden.
inline constexpr const char* kProgramConfigText = "// overrides of the defaults\r\n";

// The test defaults with the first occurrence of one text replaced.
inline std::string DefaultsWith(const std::string& from, const std::string& to)
{
    std::string defaults = kDefaultsText;
    defaults.replace(defaults.find(from), from.size(), to);
    return defaults;
}

// The test defaults with one more line (or none, for empty text) before their [END].
inline std::string DefaultsWithLine(const std::string& line)
{
    std::string defaults = kDefaultsText;
    defaults.insert(defaults.find("[END]"), line);
    return defaults;
}

} // namespace kestrovan::testing
