#include "config/ConfigStore.h"

#include <optional>
#include <utility>

#include "config/ConfigFormat.h"
#include "config/ConfigKeys.h"
#include "text/FileOps.h"
#include "text/FileReason.h"

namespace kestrovan {

namespace {
constexpr const char* kProgramConfigKey = configkey::kProgramConfigFile.name;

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
    const auto found = m_index.find(key);
    return found == m_index.end() ? npos : found->second;
}

void ConfigStore::AddEntry(ConfigEntry entry)
{
    m_index.emplace(entry.key, m_entries.size());
    m_entries.push_back(std::move(entry));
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
    auto setting = m_setInRun.begin();
    while (setting != m_setInRun.end() && setting->key != key) {
        ++setting;
    }
    if (setting == m_setInRun.end()) {
        RunSetting first;
        first.key = key;
        first.hadValue = HasKey(key);
        first.valueBefore = GetValue(key);
        setting = m_setInRun.insert(m_setInRun.end(), std::move(first));
    }
    setting->value = value;
    Override(key, value);
    return true;
}

const ConfigEntry* ConfigStore::DefaultEntry(const std::string& key) const
{
    // The defaults' entries come first, and an entry never moves.
    const std::size_t index = FindEntry(key);
    return index < m_defaultEntries.size() ? &m_defaultEntries[index] : nullptr;
}

void ConfigStore::Override(const std::string& key, const std::string& value)
{
    // Only a real change marks the entry: a line that merely repeats a default leaves it the default's.
    const std::size_t index = FindEntry(key);
    if (index == npos) {
        AddEntry(ConfigEntry{key, value, true});
    } else if (m_entries[index].value != value) {
        m_entries[index].value = value;
        m_entries[index].overridden = true;
    }
}

bool ConfigStore::LoadDefaults()
{
    std::string bytes;
    const FileReadOutcome outcome = ReadWholeFile(m_defaultsPath, bytes);
    if (outcome == FileReadOutcome::Failed) {
        m_unreadablePath = m_defaultsPath;
    }
    // Empty defaults name no program configuration file: they are no defaults at all.
    if (outcome != FileReadOutcome::Read || bytes.empty()) {
        return false;
    }
    for (auto& [key, value] : ConfigFileText(bytes).Entries()) {
        // A repeated key keeps its first value: changing a default is the program file's job, not a later line's.
        if (!HasKey(key)) {
            AddEntry(ConfigEntry{std::move(key), std::move(value), false});
        }
    }
    m_defaultEntries = m_entries;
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
    // Read whole, in one go, so that what the write-back later compares with is exactly what was read.
    std::string bytes;
    const FileReadOutcome outcome = ReadWholeFile(m_programConfigPath, bytes);
    if (outcome == FileReadOutcome::Missing && m_options.programConfigMayBeMissing) {
        return true;
    }
    if (outcome == FileReadOutcome::Failed) {
        m_unreadablePath = m_programConfigPath;
    }
    // An empty file is read like any other: a configuration that sets nothing.
    if (outcome != FileReadOutcome::Read) {
        return false;
    }
    m_programFile = ConfigFileText(bytes);
    // A later line wins, as someone editing the file from the top would expect.
    for (const auto& [key, value] : m_programFile.Entries()) {
        Override(key, value);
    }
    return true;
}

bool ConfigStore::WriteProgramConfig()
{
    m_keptUserValues.clear();
    m_writeFailure.clear();
    bool changed = false;
    for (const RunSetting& setting : m_setInRun) {
        changed = changed || !setting.hadValue || setting.value != setting.valueBefore;
    }
    // A run that changed nothing must not touch the user's file: its bytes and its date stay.
    if (!changed || m_programConfigPath.empty()) {
        return false;
    }
    // The file as it is now, with whatever the user did to it while the program ran.
    std::string bytes;
    const FileReadOutcome outcome = ReadWholeFile(m_programConfigPath, bytes);
    if (outcome == FileReadOutcome::Failed) {
        // What is there now cannot be read, so it cannot be kept: it is left as it is.
        m_writeFailure = ReadFailureReason(m_programConfigPath);
        if (m_writeFailure.empty()) {
            m_writeFailure = m_programConfigPath + ": cannot be read";
        }
        return false;
    }
    ConfigFileText file(bytes);
    std::vector<RunSetting> toWrite;
    for (const RunSetting& setting : m_setInRun) {
        if (setting.hadValue && setting.value == setting.valueBefore) {
            continue;
        }
        const std::optional<std::string> onDisk = file.ValueOf(setting.key);
        if (onDisk != m_programFile.ValueOf(setting.key)) {
            // The user changed this key by hand meanwhile: theirs wins, here as in the file.
            m_keptUserValues.push_back(setting.key);
            const ConfigEntry* fallback = DefaultEntry(setting.key);
            Override(setting.key, onDisk ? *onDisk : fallback != nullptr ? fallback->value : std::string());
            continue;
        }
        file.Set(setting.key, setting.value);
        toWrite.push_back(setting);
    }
    m_setInRun = std::move(toWrite);
    if (m_setInRun.empty()) {
        return false;
    }
    // The user's configuration folder may not be there yet, or may have gone while the program ran.
    if (!PrepareFolder(DirectoryPart(m_programConfigPath)).empty()) {
        m_writeFailure = CreateFailureReason(m_programConfigPath, true);
        return false;
    }
    const FileSystem& files = m_options.files != nullptr ? *m_options.files : FileSystem::Real();
    int error = 0;
    if (!WriteBytesAtomically(m_programConfigPath, file.Bytes(), files, &error)) {
        m_writeFailure = CreateFailureReason(m_programConfigPath, true, error);
        return false;
    }
    m_programFile = file;
    m_setInRun.clear();
    return true;
}

} // namespace kestrovan
