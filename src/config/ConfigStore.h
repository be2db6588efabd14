#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "config/ConfigEntry.h"

namespace kestrovan {

/** Where the store finds the program configuration file, and whether it writes it back. */
struct ConfigStoreOptions
{
    // Folder of the program configuration file, ending with a separator; empty means the defaults file's folder.
    std::string programConfigDirectory;
    // A missing program configuration file counts as an empty one; it is created when something is written back.
    bool programConfigMayBeMissing = false;
    // Off for a run that only looks, so that the user's file is not rewritten by it.
    bool writeBack = true;
};

/** The configuration: the shipped defaults with the user's program configuration file laid over them. What the
 *  user's file changed is written back to it when the store goes, so that file stays the one place to edit. */
class ConfigStore
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Loads both files. Never fails: a missing file leaves fewer entries, and the two flags tell which loaded.
    explicit ConfigStore(const std::string& defaultsPath, ConfigStoreOptions options = {});
    // Writes the overridden entries back to the program configuration file.
    ~ConfigStore();

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    bool DefaultsLoaded() const { return m_defaultsLoaded; }
    bool ProgramConfigLoaded() const { return m_programConfigLoaded; }
    const std::string& ProgramConfigPath() const { return m_programConfigPath; }
    const std::vector<ConfigEntry>& Entries() const { return m_entries; }

    // The value of the key, or empty text when there is none.
    std::string GetValue(const std::string& key) const;
    std::size_t FindEntry(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    // Sets the key to the value, to be written back with the program configuration file. Refused (false) when
    // that file did not load (one that may be missing counts as loaded), so that nothing is written where the user
    // has no configuration, and for a key or value that would not read back the same: a line end or zero byte,
    // brackets or "=" in the key, an empty key.
    bool SetValue(const std::string& key, const std::string& value);

    bool LoadDefaults();
    bool LoadProgramConfig();
    // Atomically rewrites the program configuration file, making its folder when it is missing; false when nothing
    // is overridden or the write failed.
    bool WriteProgramConfig();

private:
    // Gives the key the value as the program configuration file does: added or changed, the entry is written back.
    void Override(const std::string& key, const std::string& value);

    ConfigStoreOptions m_options;
    std::string m_defaultsPath;
    std::string m_programConfigPath;
    std::vector<ConfigEntry> m_entries;
    bool m_defaultsLoaded = false;
    bool m_programConfigLoaded = false;
};

} // namespace kestrovan
