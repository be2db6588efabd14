#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/ConfigEntry.h"
#include "config/ConfigFileText.h"
#include "text/FileSystem.h"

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
    // What the write-back writes through; null for the real file system. It must outlive the store.
    const FileSystem* files = nullptr;
};

/** The configuration: the shipped defaults with the user's program configuration file laid over them. That file
 *  is the user's: the store changes in it only the lines of the keys the program set during the run, and keeps
 *  every other byte as it stands on disk when it writes. */
class ConfigStore
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Loads both files. Never fails: a missing file leaves fewer entries, and the two flags tell which loaded. An empty
    // program configuration file is an empty configuration, as a missing one that may be missing is.
    explicit ConfigStore(const std::string& defaultsPath, ConfigStoreOptions options = {});
    // Writes what the run changed, unless the options say not to.
    ~ConfigStore();

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    bool DefaultsLoaded() const { return m_defaultsLoaded; }
    bool ProgramConfigLoaded() const { return m_programConfigLoaded; }
    const std::string& ProgramConfigPath() const { return m_programConfigPath; }
    // The configuration file that is there but could not be read (a folder, no permission to read it), or empty
    // text. Unlike a missing file, such a file may hold settings the run must not pass over.
    const std::string& UnreadablePath() const { return m_unreadablePath; }
    // Whether the program configuration file as loaded gives the key a value.
    bool ProgramConfigSets(const std::string& key) const { return m_programFile.ValueOf(key).has_value(); }
    const std::vector<ConfigEntry>& Entries() const { return m_entries; }

    // The value of the key, or empty text when there is none.
    std::string GetValue(const std::string& key) const;
    // The index of the key's entry, or npos. Keys are compared byte for byte, case included.
    std::size_t FindEntry(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    // Sets the key to the value for the rest of the run, to be written into the program configuration file.
    // Refused (false) when that file did not load (one that may be missing counts as loaded), so that nothing is
    // written where the user has no configuration, and for a key or value that would not read back the same: a
    // line end or zero byte, brackets or "=" in the key, an empty key.
    bool SetValue(const std::string& key, const std::string& value);

    bool LoadDefaults();
    bool LoadProgramConfig();
    // Writes the keys the run set to a new value into the program configuration file as it is on disk now: their
    // lines are replaced, a key the file lacks goes just before "[END]" or at the end, and every other byte stays.
    // A key whose value in the file changed on disk since it was loaded keeps the file's value, which the store
    // then takes too (see KeptUserValues). The file is replaced atomically, its folder made when missing. False
    // when nothing was to be written or the write failed; the file is then as it was.
    bool WriteProgramConfig();
    // The keys for which the last WriteProgramConfig kept the value the user had put into the file meanwhile.
    const std::vector<std::string>& KeptUserValues() const { return m_keptUserValues; }
    // When the last WriteProgramConfig had something to write and could not: the line that says why
    // (CreateFailureReason, a full disk included); empty otherwise.
    const std::string& WriteFailure() const { return m_writeFailure; }

private:
    // Gives the key the value over the defaults: added, or changed when it differs.
    void Override(const std::string& key, const std::string& value);
    // Appends an entry for a key that has none yet.
    void AddEntry(ConfigEntry entry);

    ConfigStoreOptions m_options;
    std::string m_defaultsPath;
    std::string m_programConfigPath;
    std::vector<ConfigEntry> m_entries;
    // Where each key's entry is, so that a file of many keys loads in time linear in its size.
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_unreadablePath;
    /** A key the run set, with the value it had before. */
    struct RunSetting
    {
        std::string key;
        std::string value;
        bool hadValue = false;
        std::string valueBefore;
    };
    // The value the defaults file gives the key, if any.
    const ConfigEntry* DefaultEntry(const std::string& key) const;

    std::vector<RunSetting> m_setInRun;        // in the order first set
    std::vector<ConfigEntry> m_defaultEntries; // the defaults file alone: the first entries, in the same order
    // The program configuration file as it was when loaded or last written.
    ConfigFileText m_programFile;
    std::vector<std::string> m_keptUserValues;
    std::string m_writeFailure;
    bool m_defaultsLoaded = false;
    bool m_programConfigLoaded = false;
};

} // namespace kestrovan
