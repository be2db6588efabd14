// The configuration entry scan and the store on arbitrary files. The input is the defaults file, a 0x1E byte,
// then the program configuration file. A configuration that was written back must read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratchDir.h"
#include "config/ConfigStore.h"
#include "text/AnyLineEnd.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;

namespace {

constexpr char kPartSeparator = '\x1e';
constexpr const char* kDefaultsName = "Kestrovan.defaults";
// A value never starts with a blank, so no configuration can name this file.
constexpr const char* kProbeName = " probe.defaults";

// The defaults file names the program file relative to its own directory. A "/" in that name could reach
// any file on the machine, for reading and for the write-back, so every "/" outside a comment line becomes
// "_". Comment lines are never read, so they keep theirs. Lines end where the configuration reader ends them.
std::string ConfineToScratchDir(std::string_view defaults)
{
    std::string text(defaults);
    std::size_t start = 0;
    while (start < text.size()) {
        const AnyLineEnd end = FindAnyLineEnd(text, start);
        if (text.compare(start, 2, "//") != 0) {
            for (std::size_t i = start; i < end.textEnd; ++i) {
                if (text[i] == '/') {
                    text[i] = '_';
                }
            }
        }
        start = end.next;
    }
    return text;
}

std::set<std::string> Listing(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().u8string());
    }
    return names;
}

void CheckLookups(const ConfigStore& store)
{
    const std::vector<ConfigEntry>& entries = store.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(!entries[i].key.empty());
        FUZZ_CHECK(store.FindEntry(entries[i].key) == i); // one entry per key
        FUZZ_CHECK(store.GetValue(entries[i].key) == entries[i].value);
        FUZZ_CHECK(entries[i].value != "(blank)");
        FUZZ_CHECK(!entries[i].overridden || store.ProgramConfigLoaded());
    }
}

// A value the program sets, as the window does with what it remembers: refused, or read back the same after the
// write-back. The first part of the input is the key, the second the value.
void CheckSetValue(const FuzzScratchDir& dir, std::string_view key, std::string_view value)
{
    dir.Clear();
    const std::string defaultsPath = dir.Write(kDefaultsName, "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n");
    dir.Write("Kestrovan.cfg", "// remembered\r\n");
    bool accepted = false;
    {
        ConfigStore store(defaultsPath);
        FUZZ_CHECK(store.ProgramConfigLoaded());
        // A key the defaults already set (PROGRAM_CONFIG_FILE_NAME) is there whether the value is taken or not.
        const bool had = store.HasKey(std::string(key));
        accepted = store.SetValue(std::string(key), std::string(value));
        FUZZ_CHECK(store.HasKey(std::string(key)) == (accepted || had));
    }
    if (accepted) {
        const ConfigStore again(defaultsPath);
        FUZZ_CHECK(again.HasKey(std::string(key)));
        FUZZ_CHECK(again.GetValue(std::string(key)) == value);
    }
    dir.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzScratchDir& dir = FuzzScratchDir::Get();
    dir.Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find(kPartSeparator);
    const std::string defaults = ConfineToScratchDir(bytes.substr(0, split));
    const std::string_view program = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    CheckSetValue(dir, bytes.substr(0, split), program);

    // The defaults alone, under a name no configuration can give: their entries and the program file's name.
    std::vector<ConfigEntry> defaultEntries;
    std::string name;
    {
        ConfigStore probe(dir.Write(kProbeName, defaults));
        FUZZ_CHECK(probe.DefaultsLoaded() == !defaults.empty());
        FUZZ_CHECK(!probe.ProgramConfigLoaded());
        defaultEntries = probe.Entries();
        name = probe.GetValue("PROGRAM_CONFIG_FILE_NAME");
    }
    for (const ConfigEntry& entry : defaultEntries) {
        FUZZ_CHECK(!entry.overridden);
    }
    dir.Clear();

    const std::string defaultsPath = dir.Write(kDefaultsName, defaults);
    const std::string programPath = name.empty() ? std::string() : dir.File(name);
    std::error_code ec;
    if (!name.empty() && !std::filesystem::exists(std::filesystem::u8path(programPath), ec) && !ec) {
        dir.Write(name, program);
    }
    const auto programFile = std::filesystem::u8path(programPath);
    // An empty program file is read like any other.
    const bool programReadable = !name.empty() && std::filesystem::is_regular_file(programFile, ec) && !ec;
    const std::set<std::string> namesBefore = Listing(dir.Path());
    const bool selfNamed = name == kDefaultsName;
    const std::string programBefore = programReadable ? ReadFileBytes(programPath) : std::string();

    std::vector<ConfigEntry> loaded;
    {
        ConfigStore store(defaultsPath);
        FUZZ_CHECK(store.DefaultsLoaded() == !defaults.empty());
        FUZZ_CHECK(store.ProgramConfigPath() == programPath);
        FUZZ_CHECK(store.ProgramConfigLoaded() == programReadable);
        CheckLookups(store);
        loaded = store.Entries();

        // The defaults' keys keep their places; the program file only appends keys after them.
        FUZZ_CHECK(loaded.size() >= defaultEntries.size());
        for (std::size_t i = 0; i < defaultEntries.size(); ++i) {
            FUZZ_CHECK(loaded[i].key == defaultEntries[i].key);
            FUZZ_CHECK(loaded[i].overridden || loaded[i].value == defaultEntries[i].value);
        }
        for (std::size_t i = defaultEntries.size(); i < loaded.size(); ++i) {
            FUZZ_CHECK(loaded[i].overridden);
        }

        // Nothing was set during the run, so nothing is written: the user's file is theirs.
        FUZZ_CHECK(!store.WriteProgramConfig());
    }
    FUZZ_CHECK(Listing(dir.Path()) == namesBefore);
    if (!programReadable || selfNamed) {
        return 0;
    }
    FUZZ_CHECK(ReadFileBytes(programPath) == programBefore);

    // Read again: the same keys in the same order with the same values.
    ConfigStore again(defaultsPath);
    FUZZ_CHECK(again.ProgramConfigLoaded());
    CheckLookups(again);
    const std::vector<ConfigEntry>& reread = again.Entries();
    FUZZ_CHECK(reread.size() == loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        FUZZ_CHECK(reread[i].key == loaded[i].key);
        FUZZ_CHECK(reread[i].value == loaded[i].value);
        FUZZ_CHECK(reread[i].overridden == loaded[i].overridden);
    }
    return 0;
}
