#pragma once

#include <cstdint>

namespace kestrovan {

/** Who may write a key into the program configuration file: the user's file is theirs otherwise. */
enum class ConfigWriter : std::uint8_t
{
    Nobody, // read only: the defaults file or the user sets it
    Window  // the window writes the user's choice back
};

/** A key of the configuration files: its name, the value a file that does not set it stands for (empty for none),
 *  and who may write it. Every key the program reads is one row below. */
struct ConfigKey
{
    const char* name;
    const char* fallback;
    ConfigWriter writer;
};

namespace configkey {

// In the defaults file: the name of the program configuration file beside it.
inline constexpr ConfigKey kProgramConfigFile{"PROGRAM_CONFIG_FILE_NAME", "", ConfigWriter::Nobody};
inline constexpr ConfigKey kSystemPath{"SYSTEM_PATH", "", ConfigWriter::Nobody};
inline constexpr ConfigKey kOutputPath{"OUTPUT_PATH", "", ConfigWriter::Nobody};
inline constexpr ConfigKey kPointsFile{"POINTS_FILE", "", ConfigWriter::Nobody};
// Where a typed North-to-South Y counts from; empty means the Y is typed South-to-North.
inline constexpr ConfigKey kNorthToSouthOrigin{"NORTH_TO_SOUTH_ORIGIN", "15350", ConfigWriter::Nobody};
// The Y convention the window shows, "north-to-south" or "south-to-north".
inline constexpr ConfigKey kYConvention{"Y_CONVENTION", "north-to-south", ConfigWriter::Window};

inline constexpr ConfigKey kAll[] = {kProgramConfigFile, kSystemPath,         kOutputPath,
                                     kPointsFile,        kNorthToSouthOrigin, kYConvention};

} // namespace configkey

} // namespace kestrovan
