#include "config/ConfigStore.h"

#include <utility>

#include "config/ConfigFormat.h"
#include "text/FileOps.h"
#include "text/TextFileReader.h"

namespace kestrovan {

namespace {
constexpr const char* kProgramConfigKey = "PROGRAM_CONFIG_FILE_NAME";

bool HoldsLineBreakOrZero(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Whether "[key] = value" reads back as this key and value.
bool WritableEntry(const std::string& key, const std::string& value)
{
    // The value is read from the first "=" of the line, so the key cannot hold one.
    if (key.empty() || key.find_first_of("[]=") != std::string::npos || HoldsLineBreakOrZero(key) ||
        HoldsLineBreakOrZero(value)) {
        return false;
    }
    // Leading blanks are skipped when the value is read, and "(blank)" reads as empty.
    return value.empty() || (value.front() != ' ' && value != kConfigBlankValue);
}
} // namespace

ConfigStore::ConfigStore(const std::string& defaultsPath, ConfigStoreOptions options)
    : m_options(std::move(options)), m_defaultsPath(defaultsPath)
{
    m_defaultsLoaded = LoadDefaults();
    // Without the defaults there is no name to look the program file up by.
    m_programConfigLoaded = m_defaultsLoaded && LoadProgramConfig();
}

ConfigStore::~ConfigStore()
{
    // The outcome is dropped: at destruction there is nobody left to report it to.
    if (m_options.writeBack) {
        WriteProgramConfig();
    }
}

std::string ConfigStore::GetValue(const std::string& key) const
{
    const std::size_t index = FindEntry(key);
    return index == npos ? std::string() : m_entries[index].value;
}

std::size_t ConfigStore::FindEntry(const std::string& key) const
{
    // Only a few keys are ever configured; walking them in order costs less than keeping an index.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key == key) {
            return i;
        }
    }
    return npos;
}

bool ConfigStore::HasKey(const std::string& key) const
{
    return FindEntry(key) != npos;
}

bool ConfigStore::SetValue(const std::string& key, const std::string& value)
{
    if (!m_programConfigLoaded || !WritableEntry(key, value)) {
        return false;
    }
    Override(key, value);
    return true;
}

void ConfigStore::Override(const std::string& key, const std::string& value)
{
    // Only a real change marks the entry, so a file that merely repeats the defaults is never rewritten.
    const std::size_t index = FindEntry(key);
    if (index == npos) {
        m_entries.push_back(ConfigEntry{key, value, true});
    } else if (m_entries[index].value != value) {
        m_entries[index].value = value;
        m_entries[index].overridden = true;
    }
}

bool ConfigStore::LoadDefaults()
{
    TextFileReader reader(m_defaultsPath);
    if (!reader.IsOk()) {
        return false;
    }
    ScanConfigEntries(reader, [this](const std::string& key, const std::string& value) {
        // A repeated key keeps its first value: changing a default is the program file's job, not a later line's.
        if (!HasKey(key)) {
            m_entries.push_back(ConfigEntry{key, value, false});
        }
    });
    return true;
}

bool ConfigStore::LoadProgramConfig()
{
    const std::string name = GetValue(kProgramConfigKey);
    if (name.empty()) {
        return false;
    }
    // Unless told otherwise, the program file lies in the defaults file's directory; a bare defaults name means the
    // current directory.
    const std::string directory =
        m_options.programConfigDirectory.empty() ? DirectoryPart(m_defaultsPath) : m_options.programConfigDirectory;
    m_programConfigPath = directory + name;
    if (m_options.programConfigMayBeMissing && !PathExists(m_programConfigPath)) {
        return true;
    }

    TextFileReader reader(m_programConfigPath);
    if (!reader.IsOk()) {
        return false;
    }
    // A later line wins, as someone editing the file from the top would expect.
    ScanConfigEntries(reader, [this](const std::string& key, const std::string& value) { Override(key, value); });
    return true;
}

bool ConfigStore::WriteProgramConfig()
{
    std::vector<std::string> lines;
    for (const ConfigEntry& entry : m_entries) {
        if (entry.overridden) {
            lines.push_back(FormatConfigLine(entry.key, entry.value));
        }
    }
    // A run that changed nothing must not touch the user's file: its comments and its date stay.
    if (lines.empty() || m_programConfigPath.empty()) {
        return false;
    }
    lines.push_back(kConfigEndMarker);
    // The user's configuration folder may not be there yet, or may have gone while the program ran.
    if (!PrepareFolder(DirectoryPart(m_programConfigPath)).empty()) {
        return false;
    }
    return WriteLinesAtomically(m_programConfigPath, lines);
}

} // namespace kestrovan
