#include "config/ConfigStore.h"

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

ConfigStore::ConfigStore(const std::string& defaultsPath) : m_defaultsPath(defaultsPath)
{
    m_defaultsLoaded = LoadDefaults();
    // Without the defaults there is no name to look the program file up by.
    m_programConfigLoaded = m_defaultsLoaded && LoadProgramConfig();
}

ConfigStore::~ConfigStore()
{
    // The outcome is dropped: at destruction there is nobody left to report it to.
    WriteProgramConfig();
}

std::string ConfigStore::GetValue(const std::string& key) const
{
    const std::size_t index = FindEntry(key);
    return index == npos ? std::string() : m_entries[index].value;
}

std::size_t ConfigStore::FindEntry(const std::string& key) const
{
    // A handful of entries: a straight scan serves.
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
    // Repeating the value held changes nothing.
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
        // Within the defaults the first entry of a key counts.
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
    // The program file lies in the defaults file's directory; a bare defaults name means the current directory.
    m_programConfigPath = DirectoryPart(m_defaultsPath) + name;

    TextFileReader reader(m_programConfigPath);
    if (!reader.IsOk()) {
        return false;
    }
    // Every entry is applied in turn, so the last one of a key counts.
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
    // Nothing overridden: the file is left alone, its modification time included.
    if (lines.empty() || m_programConfigPath.empty()) {
        return false;
    }
    lines.push_back(kConfigEndMarker);
    return WriteLinesAtomically(m_programConfigPath, lines);
}

} // namespace kestrovan
