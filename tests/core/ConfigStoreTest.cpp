/*
 * Runs ConfigStore against real files. A defaults file is loaded first, it names a program file
 * beside it, and that file's entries are laid over the defaults. Values given to SetValue stay in
 * memory until WriteProgramConfig runs or the store is destroyed, so many tests keep the store in
 * an inner block and look at the disk once it has closed. Checks compare whole file bytes,
 * directory listings and modification times, so a needless rewrite or a leftover temporary file
 * fails a test just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DefaultsText.h"
#include "FailingFileSystem.h"
#include "OrdinaryUser.h"
#include "TempDir.h"
#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "text/FileOps.h"

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultsText;
using namespace std::string_literals;
using testing::ReadBytes;

using FlatEntries = std::vector<std::tuple<std::string, std::string, bool>>;

// Tuples compare with ==, so one EXPECT_EQ covers keys, values, override flags and order together.
// The order is part of the contract: defaults in file order, then the keys that only the program
// file has.
FlatEntries Flatten(const ConfigStore& store)
{
    FlatEntries flat;
    for (const ConfigEntry& entry : store.Entries()) {
        flat.emplace_back(entry.key, entry.value, entry.overridden);
    }
    return flat;
}

// Names in the directory, to see that no temporary file was left behind.
std::set<std::string> Listing(const fs::path& dir)
{
    // A set takes away the unspecified order in which directory_iterator hands out names. Only
    // names directly in the directory count; files inside a subdirectory are not seen.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().u8string());
    }
    return names;
}

// u8path reads the string as UTF-8. An fs::path built straight from it would use the native narrow
// encoding, which on Windows may miss the fixture's non-ASCII directory.
fs::file_time_type ModificationTime(const std::string& path)
{
    return fs::last_write_time(fs::u8path(path));
}

// Moves the file's modification time back a day, so that any rewrite would show.
void AgeFile(const std::string& path)
{
    fs::last_write_time(fs::u8path(path), ModificationTime(path) - std::chrono::hours(24));
}

/** Puts the configuration into a non-ASCII system directory, as a user's install path may be. */
class ConfigStoreTest : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so the temporary directory and the name
    // that SystemDir() joins are both ready.
    ConfigStoreTest() { fs::create_directories(SystemDir()); }

    fs::path SystemDir() const { return m_dir.Path() / fs::u8path(kSystemDirName); }
    std::string PathOf(const std::string& name) const { return m_dir.File(kSystemDirName + "/" + name); }
    // Gives back the path from m_dir.Write, so a test can hand it on to AgeFile or ReadBytes. The
    // name may hold a subdirectory, which the test has to create first.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        return m_dir.Write(kSystemDirName + "/" + name, bytes);
    }
    std::string DefaultsPath() const { return PathOf("Kestrovan.defaults"); }
    std::string ProgramPath() const { return PathOf("Kestrovan.cfg"); }

    // The second escape ends at the "s", which is no hex digit; a letter from a to f there would
    // be read as part of it. The blank in the name covers paths with spaces as well.
    const std::string kSystemDirName = "S\xC3\xBDstem Data";
    testing::TempDir m_dir;
};

TEST_F(ConfigStoreTest, ProgramFileOverridesAndStaysAsItIs)
{
    Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n"
                                "[SYSTEM_PATH] = SystemData\r\n"
                                "[OUTPUT_PATH] = Output\r\n"
                                "[OUTPUT_PATH] = Ignored\r\n"
                                "[POINTS_FILE] = points.txt\r\n"
                                "[MODE] = 5\r\n"
                                "[KEEP] = same\r\n"
                                "[END]\r\n");
    Write("Kestrovan.cfg", "// user settings\r\n"
                           "[OUTPUT_PATH] = Missions\r\n"
                           "[POINTS_FILE] = (blank)\r\n"
                           "[KEEP] = same\r\n"
                           "free text\r\n"
                           "[EXTRA] = 1\r\n"
                           "[EXTRA] = 2\r\n"
                           "[MODE] = 6\r\n"
                           "[MODE] = 5\r\n"
                           "[LAST] = end"); // hand-edited: no "[END]", no final line end
    const FlatEntries expected = {
        {"PROGRAM_CONFIG_FILE_NAME", "Kestrovan.cfg", false},
        {"SYSTEM_PATH", "SystemData", false},
        {"OUTPUT_PATH", "Missions", true}, // the first default counts, the program file overrides it in place
        {"POINTS_FILE", "", true},
        {"MODE", "5", true}, // changed and changed back: still the program file's entry
        {"KEEP", "same", false},
        {"EXTRA", "2", true}, // the last entry in the program file counts
        {"LAST", "end", true},
    };
    // Taken before the store exists and compared after its block has closed, because the
    // destructor is the last point at which the store could still write.
    const std::string program = ReadBytes(ProgramPath());
    {
        ConfigStore store(DefaultsPath());
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_TRUE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.ProgramConfigPath(), ProgramPath());
        EXPECT_EQ(Flatten(store), expected);

        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Missions");
        // Keys are compared byte by byte, so another case or a trailing blank makes another key.
        // An unknown key gives an empty string, just as the blank POINTS_FILE does; only HasKey
        // and FindEntry tell the two apart.
        EXPECT_EQ(store.GetValue("output_path"), "");
        EXPECT_EQ(store.GetValue("OUTPUT_PATH "), "");
        EXPECT_EQ(store.GetValue("MISSING"), "");
        // The defaults hold six distinct keys at 0 to 5, since the second OUTPUT_PATH gets no
        // place of its own. The first key found only in the program file therefore lands at 6.
        EXPECT_EQ(store.FindEntry("EXTRA"), 6u);
        EXPECT_EQ(store.FindEntry("MISSING"), ConfigStore::npos);
        EXPECT_TRUE(store.HasKey("POINTS_FILE"));
        EXPECT_FALSE(store.HasKey("Points_File"));
        // False means here that there was nothing to write. A failed write gives false too, so the
        // result alone does not tell the two cases apart.
        EXPECT_FALSE(store.WriteProgramConfig());
    }
    // The run set nothing: the repeated KEEP line, the comment and the free text all stay.
    EXPECT_EQ(ReadBytes(ProgramPath()), program);
    EXPECT_EQ(Listing(SystemDir()), (std::set<std::string>{"Kestrovan.defaults", "Kestrovan.cfg"}));
}

TEST_F(ConfigStoreTest, ShippedConfigurationLoadsAndStaysUnchanged)
{
    // The shipped files are copied into the fixture's directory and loaded from there. A store
    // that wrote by mistake would change the copy, and the byte comparison below would show it.
    const fs::path shipped = fs::u8path(KESTROVAN_SYSTEMDATA_DIR);
    for (const char* name : {"Kestrovan.defaults", "Kestrovan.cfg"}) {
        const std::string bytes = ReadBytes((shipped / name).u8string());
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        Write(name, bytes);
    }
    const std::string programBytes = ReadBytes(ProgramPath());
    {
        ConfigStore store(DefaultsPath());
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_TRUE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.ProgramConfigPath(), ProgramPath());
        EXPECT_EQ(store.GetValue("SYSTEM_PATH"), "SystemData");
        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Output");
        EXPECT_EQ(store.GetValue("POINTS_FILE"), "points.txt");
        EXPECT_EQ(store.GetValue("NORTH_TO_SOUTH_ORIGIN"), "15350");
        // Every key the shipped files set is a row of the key table, with the value a file that sets none
        // stands for, where it has one.
        for (const ConfigKey& key : configkey::kAll) {
            // A key that the files leave out would read as empty, and a row with an empty fallback
            // has nothing to compare with, so both are passed over.
            if (store.HasKey(key.name) && *key.fallback != '\0') {
                EXPECT_EQ(store.GetValue(key.name), key.fallback) << key.name;
            }
        }
    }
    EXPECT_EQ(ReadBytes(ProgramPath()), programBytes);
    const std::string defaults = ReadBytes((shipped / "Kestrovan.defaults").u8string());
    // Searches the raw bytes instead of asking the store, so bracketed names in comments or behind
    // the end marker are checked too. For "[MODE] = 5" at offset 0 the bracket closes at 5, which
    // gives 5 - 0 - 1 = 4 characters. END is let through because it is the marker and not a key.
    for (std::size_t at = defaults.find('['); at != std::string::npos; at = defaults.find('[', at + 1)) {
        const std::string key = defaults.substr(at + 1, defaults.find(']', at) - at - 1);
        EXPECT_TRUE(key == "END" || std::any_of(std::begin(configkey::kAll), std::end(configkey::kAll),
                                                [&](const ConfigKey& row) { return key == row.name; }))
            << key;
    }
}

TEST_F(ConfigStoreTest, ProgramFileThatChangesNothingIsNotTouched)
{
    // Each text leaves the merged values equal to the defaults by another route: the same values,
    // no entries, the file's own name, lines without a key, or an entry behind the end marker. In
    // "] [OUTPUT_PATH] = Elsewhere" the stray bracket in front means that no key is found.
    const char* const contents[] = {
        "[SYSTEM_PATH] = SystemData\r\n[OUTPUT_PATH] = Output\r\n",
        "// only a comment\r\n",
        "// names itself\r\n[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n[END]\r\n",
        "free text\r\n[] = x\r\n] [OUTPUT_PATH] = Elsewhere\r\n",
        "[END]\r\n[OUTPUT_PATH] = Elsewhere\r\n",
        "[POINTS_FILE] = points.txt", // no final line end
    };
    Write("Kestrovan.defaults", kDefaultsText);
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        const std::string path = Write("Kestrovan.cfg", content);
        AgeFile(path);
        // Read back after ageing instead of computed, because a file system may store times more
        // coarsely than the clock counts them.
        const fs::file_time_type before = ModificationTime(path);
        {
            ConfigStore store(DefaultsPath());
            EXPECT_TRUE(store.ProgramConfigLoaded());
            EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Output");
            EXPECT_FALSE(store.WriteProgramConfig());
        }
        EXPECT_EQ(ReadBytes(path), content);
        EXPECT_EQ(ModificationTime(path), before);
    }
}

TEST_F(ConfigStoreTest, DefaultsFileNamingItselfWritesNothing)
{
    // The same text serves as defaults and as program file. Each value meets itself in the second
    // role, so nothing counts as overridden and the destructor finds nothing to write.
    const std::string defaults = "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.defaults\r\n"
                                 "[SYSTEM_PATH] = SystemData\r\n"
                                 "[OUTPUT_PATH] = Output\r\n"
                                 "[END]\r\n";
    const std::string path = Write("Kestrovan.defaults", defaults);
    AgeFile(path);
    const fs::file_time_type before = ModificationTime(path);
    {
        ConfigStore store(path);
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_TRUE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.ProgramConfigPath(), path);
        for (const ConfigEntry& entry : store.Entries()) {
            EXPECT_FALSE(entry.overridden) << entry.key;
        }
    }
    EXPECT_EQ(ReadBytes(path), defaults);
    EXPECT_EQ(ModificationTime(path), before);
    EXPECT_EQ(Listing(SystemDir()), std::set<std::string>{"Kestrovan.defaults"});
}

TEST(ConfigStoreCwdTest, DefaultsPathWithoutSeparatorLooksInCurrentDirectory)
{
    testing::TempDir dir;
    // Puts the working directory back even if the test body is left by an exception. Otherwise
    // later tests would run from a directory that TempDir is about to remove.
    struct CurrentDirGuard
    {
        fs::path saved = fs::current_path();
        ~CurrentDirGuard()
        {
            // The overload with an error code reports a failed change without throwing; an
            // exception leaving a destructor would end the whole test program.
            std::error_code ec;
            fs::current_path(saved, ec);
        }
    } guard; // declared after the directory, so the old working directory is back before it is removed
    dir.Write("Kestrovan.defaults", kDefaultsText);
    dir.Write("Kestrovan.cfg", "[OUTPUT_PATH] = Missions\r\n");
    fs::current_path(dir.Path());
    {
        ConfigStore store("Kestrovan.defaults");
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_TRUE(store.ProgramConfigLoaded());
        // A defaults path without a separator has no directory to put in front, so the program
        // file's path is the bare name. It is relative, and the working directory must stay the
        // same until the store has written.
        EXPECT_EQ(store.ProgramConfigPath(), "Kestrovan.cfg");
        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Missions");
        // Accepted only in memory at this point. The line reaches the file when the block closes
        // and the store is destroyed.
        EXPECT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
    }
    EXPECT_EQ(ReadBytes(dir.File("Kestrovan.cfg")), "[OUTPUT_PATH] = Missions\r\n[POINTS_FILE] = mine.txt\r\n");
}

TEST_F(ConfigStoreTest, ProgramFileNameMayReachIntoSubdirectory)
{
    fs::create_directories(SystemDir() / "user");
    // The name is joined to the directory of the defaults file, not to the working directory, and
    // a separator inside it is kept.
    Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] = user/settings.cfg\r\n[OUTPUT_PATH] = Output\r\n");
    Write("user/settings.cfg", "[OUTPUT_PATH] = Missions\r\n");
    ConfigStore store(DefaultsPath());
    EXPECT_TRUE(store.ProgramConfigLoaded());
    EXPECT_EQ(store.ProgramConfigPath(), PathOf("user/settings.cfg"));
    EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Missions");
}

TEST_F(ConfigStoreTest, LoadFailuresKeepWhatWasLoaded)
{
    // Each row gives both files and what must survive. An empty defaults file counts as not
    // loaded, whereas an empty program file is accepted in the next test. Without a program file
    // name the path stays empty even though a Kestrovan.cfg lies beside the defaults; with a name
    // but no file the path is set and only the loading fails.
    struct
    {
        const char* name;
        const char* defaults; // nullptr: no defaults file
        const char* program;  // nullptr: no program file
        bool defaultsLoaded;
        bool programPathSet;
        const char* outputPath;
    } const cases[] = {
        {"defaults missing", nullptr, "[OUTPUT_PATH] = Missions\r\n", false, false, ""},
        {"defaults empty", "", "[OUTPUT_PATH] = Missions\r\n", false, false, ""},
        {"no program file name", "[OUTPUT_PATH] = Output\r\n", "[OUTPUT_PATH] = Missions\r\n", true, false, "Output"},
        {"blank program file name", "[PROGRAM_CONFIG_FILE_NAME] = (blank)\r\n[OUTPUT_PATH] = Output\r\n",
         "[OUTPUT_PATH] = Missions\r\n", true, false, "Output"},
        {"program file missing", kDefaultsText, nullptr, true, true, "Output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty directory. A file left by the row before would turn a
        // nullptr row into one where the file exists.
        fs::remove_all(SystemDir());
        fs::create_directories(SystemDir());
        if (c.defaults != nullptr) {
            Write("Kestrovan.defaults", c.defaults);
        }
        if (c.program != nullptr) {
            Write("Kestrovan.cfg", c.program);
        }
        {
            ConfigStore store(DefaultsPath());
            EXPECT_EQ(store.DefaultsLoaded(), c.defaultsLoaded);
            EXPECT_FALSE(store.ProgramConfigLoaded());
            EXPECT_EQ(store.ProgramConfigPath(), c.programPathSet ? ProgramPath() : "");
            EXPECT_EQ(store.GetValue("OUTPUT_PATH"), c.outputPath);
            for (const ConfigEntry& entry : store.Entries()) {
                EXPECT_FALSE(entry.overridden) << entry.key;
            }
        }
        // An unread program file is neither created nor changed.
        EXPECT_EQ(PathExists(ProgramPath()), c.program != nullptr);
        if (c.program != nullptr) {
            EXPECT_EQ(ReadBytes(ProgramPath()), c.program);
        }
    }
}

TEST_F(ConfigStoreTest, AnEmptyProgramFileIsAnEmptyConfiguration)
{
    Write("Kestrovan.defaults", kDefaultsText);
    Write("Kestrovan.cfg", "");
    {
        ConfigStore store(DefaultsPath());
        EXPECT_TRUE(store.ProgramConfigLoaded());
        EXPECT_TRUE(store.UnreadablePath().empty());
        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Output");
        EXPECT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
    }
    // An empty file has no line end to copy, so the added line ends with CR LF.
    EXPECT_EQ(ReadBytes(ProgramPath()), "[POINTS_FILE] = mine.txt\r\n");
}

TEST_F(ConfigStoreTest, LoneCarriageReturnsEndTheDefaultsLines)
{
    // The end marker stops the scan, so AFTER must not show up among the entries. Mode and MODE
    // are two entries, and the program file's mode becomes a third, added at the end instead of
    // overriding either of them.
    Write("Kestrovan.defaults", "// defaults\r[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r[OUTPUT_PATH] = Output\r"
                                "[Mode] = a\r[MODE] = b\r[Mode] = c\r[END]\r[AFTER] = x\r");
    Write("Kestrovan.cfg", "[OUTPUT_PATH] = Missions\r[mode] = d\r");
    const ConfigStore store(DefaultsPath());
    ASSERT_TRUE(store.ProgramConfigLoaded());
    // Keys differ in case as they differ in any other byte; a repeated default keeps its first value.
    EXPECT_EQ(Flatten(store), (FlatEntries{{"PROGRAM_CONFIG_FILE_NAME", "Kestrovan.cfg", false},
                                           {"OUTPUT_PATH", "Missions", true},
                                           {"Mode", "a", false},
                                           {"MODE", "b", false},
                                           {"mode", "d", true}}));
}

TEST_F(ConfigStoreTest, AFileThatIsThereButCannotBeReadIsNamed)
{
    Write("Kestrovan.defaults", kDefaultsText);
    ConfigStoreOptions mayBeMissing;
    mayBeMissing.programConfigMayBeMissing = true;
    // A missing file sets nothing and is no fault of its own.
    EXPECT_EQ(ConfigStore(DefaultsPath()).UnreadablePath(), "");
    EXPECT_EQ(ConfigStore(DefaultsPath(), mayBeMissing).UnreadablePath(), "");

    // A directory under the program file's name is there but cannot be read as a file, which sets
    // it apart from the missing file checked above.
    fs::create_directory(fs::u8path(ProgramPath()));
    {
        const ConfigStore store(DefaultsPath());
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_FALSE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.UnreadablePath(), ProgramPath());
    }
    // Where the file may be missing, one that is there still counts.
    EXPECT_EQ(ConfigStore(DefaultsPath(), mayBeMissing).UnreadablePath(), ProgramPath());
    EXPECT_FALSE(ConfigStore(DefaultsPath(), mayBeMissing).ProgramConfigLoaded());
    // Frees the name again, since no file can be written where a directory stands.
    fs::remove(fs::u8path(ProgramPath()));

#ifndef _WIN32
    Write("Kestrovan.cfg", "[OUTPUT_PATH] = Missions\r\n");
    fs::permissions(fs::u8path(ProgramPath()), fs::perms::none);
    // Permission bits do not keep the superuser from reading, so this check means something only
    // when it runs without those rights.
    testing::RunAsOrdinaryUser([&] {
        const ConfigStore store(DefaultsPath());
        EXPECT_FALSE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.UnreadablePath(), ProgramPath());
    });
    // Removal works in spite of perms::none, because POSIX asks for write permission on the
    // directory and not on the file itself.
    fs::remove(fs::u8path(ProgramPath()));
#endif

    fs::remove(fs::u8path(DefaultsPath()));
    fs::create_directory(fs::u8path(DefaultsPath()));
    // Unreadable defaults yield no program file name, so the defaults path itself is the one
    // reported.
    const ConfigStore store(DefaultsPath());
    EXPECT_FALSE(store.DefaultsLoaded());
    EXPECT_EQ(store.UnreadablePath(), DefaultsPath());
}

TEST_F(ConfigStoreTest, SetValuesAreWrittenBackWithTheProgramFile)
{
    Write("Kestrovan.defaults", kDefaultsText);
    Write("Kestrovan.cfg", "// mine\r\n[OUTPUT_PATH] = Missions\r\n");
    {
        ConfigStore store(DefaultsPath());
        ASSERT_TRUE(store.ProgramConfigLoaded());
        // The key is set again further down. That replaces its value but not its place: the file
        // gets one WINDOW_GEOMETRY line, ahead of FIELD_EMPTY.
        EXPECT_TRUE(store.SetValue("WINDOW_GEOMETRY", "10,20,1200,500"));
        EXPECT_TRUE(store.SetValue("FIELD_EMPTY", ""));
        EXPECT_TRUE(store.SetValue("SYSTEM_PATH", "SystemData")); // the default's value: nothing to write
        EXPECT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
        EXPECT_TRUE(store.SetValue("WINDOW_GEOMETRY", "0,0,1300,600")); // the last value counts
        EXPECT_TRUE(store.SetValue("FOLDER", "/home/\xC5\x81ukasz/missions [old]"));
        EXPECT_EQ(store.GetValue("WINDOW_GEOMETRY"), "0,0,1300,600");

        // Nothing that would read back otherwise is taken, and the value held stays.
        const std::pair<std::string, std::string> refused[] = {
            {"", "x"},
            {"A]B", "x"},
            {"[A", "x"},
            {"A = B", "x"},
            {"A\nB", "x"},
            {"FOLDER", "two\nlines"},
            {"FOLDER", "two\rlines"},
            {"FOLDER", std::string("zero\0byte", 9)},
            {"FOLDER", " leading blank"},
            {"FOLDER", "(blank)"},
        };
        // Written out, "[A]B]" would read back as key A, "[A = B] = x" would give the value "B] =
        // x", and "(blank)" would come back empty. A line break would split the entry in two. The
        // text with the zero byte is built with its length, 4 + 1 + 4 = 9, because a plain literal
        // would stop at the zero.
        for (const auto& [key, value] : refused) {
            EXPECT_FALSE(store.SetValue(key, value)) << key << "=" << value;
        }
        EXPECT_EQ(store.GetValue("FOLDER"), "/home/\xC5\x81ukasz/missions [old]");
    }
    // In the order first set, after what the file held; the default's value is no change.
    const std::string written = "// mine\r\n"
                                "[OUTPUT_PATH] = Missions\r\n"
                                "[WINDOW_GEOMETRY] = 0,0,1300,600\r\n"
                                "[FIELD_EMPTY] = (blank)\r\n"
                                "[POINTS_FILE] = mine.txt\r\n"
                                "[FOLDER] = /home/\xC5\x81ukasz/missions [old]\r\n";
    EXPECT_EQ(ReadBytes(ProgramPath()), written);
    ConfigStore again(DefaultsPath());
    EXPECT_EQ(again.GetValue("FOLDER"), "/home/\xC5\x81ukasz/missions [old]");
    EXPECT_EQ(again.GetValue("WINDOW_GEOMETRY"), "0,0,1300,600");
    // GetValue gives an empty string for a missing key as well, so only HasKey proves that the
    // "(blank)" line was written and read back as an entry.
    EXPECT_TRUE(again.HasKey("FIELD_EMPTY"));
}

TEST_F(ConfigStoreTest, SetValueNeedsALoadedProgramFile)
{
    // Writing one would create a configuration where the user has none, and the next start would find it.
    Write("Kestrovan.defaults", kDefaultsText);
    {
        ConfigStore store(DefaultsPath());
        ASSERT_FALSE(store.ProgramConfigLoaded());
        // The refused value is not kept in memory either, so a caller sees at once that it is not
        // stored and does not lose it silently at exit.
        EXPECT_FALSE(store.SetValue("WINDOW_GEOMETRY", "10,20,1200,500"));
        EXPECT_FALSE(store.HasKey("WINDOW_GEOMETRY"));
    }
    EXPECT_FALSE(PathExists(ProgramPath()));
}

TEST_F(ConfigStoreTest, FailedWriteBackLeavesOldFileAndNoTemporary)
{
    const std::string original = "// mine\r\n[OUTPUT_PATH] = Missions\r\n";
    Write("Kestrovan.defaults", kDefaultsText);
    Write("Kestrovan.cfg", original);
    const std::set<std::string> names = {"Kestrovan.defaults", "Kestrovan.cfg"};
    {
        // Declared ahead of the store and outside its block, because the options carry only a
        // pointer and the store's destructor writes through it once more.
        testing::FailingFileSystem failRenames;
        failRenames.failRenames = true;
        ConfigStoreOptions options;
        options.files = &failRenames;
        {
            ConfigStore store(DefaultsPath(), options);
            ASSERT_TRUE(store.ProgramConfigLoaded());
            ASSERT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
            EXPECT_FALSE(store.WriteProgramConfig());
            EXPECT_EQ(ReadBytes(ProgramPath()), original);
            // Bytes and listing are checked both here and after the destructor's attempt, so a
            // failure shows which of the two writes left something behind.
            EXPECT_EQ(Listing(SystemDir()), names);
        } // the write-back at destruction fails the same way
        EXPECT_EQ(ReadBytes(ProgramPath()), original);
        EXPECT_EQ(Listing(SystemDir()), names);
    }

    // The target turned into a directory after loading: it can be neither read nor replaced.
    {
        ConfigStore store(DefaultsPath());
        ASSERT_TRUE(store.ProgramConfigLoaded());
        ASSERT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
        fs::remove(fs::u8path(ProgramPath()));
        // The directory gets a file of its own below, whose bytes prove that nothing cleared the
        // directory away to make room. The listing still matches because Kestrovan.cfg is now the
        // directory's name.
        fs::create_directory(fs::u8path(ProgramPath()));
        Write("Kestrovan.cfg/inside.txt", "kept");
        EXPECT_FALSE(store.WriteProgramConfig());
    }
    EXPECT_TRUE(fs::is_directory(fs::u8path(ProgramPath())));
    EXPECT_EQ(ReadBytes(PathOf("Kestrovan.cfg/inside.txt")), "kept");
    EXPECT_EQ(Listing(SystemDir()), names);
}

TEST_F(ConfigStoreTest, OnlyTheLineOfAChangedKeyChanges)
{
    Write("Kestrovan.defaults", kDefaultsText);
    // Each row holds the whole file before and after a single SetValue, so the rest is compared
    // byte for byte. A replaced line is written in the plain form: "  [OUTPUT_PATH]=B   " loses
    // its indent and trailing blanks but keeps its own line end. An added line takes over the
    // file's line end, or CR LF where the file has none. The row with a zero byte needs the s
    // suffix, or the text would be cut there.
    struct Case
    {
        const char* name;
        std::string before;
        std::string after; // once OUTPUT_PATH is set to "Elsewhere"
    } const cases[] = {
        {"a pinned default, a comment and text after the end",
         "// pin it\r\n[OUTPUT_PATH] = Output\r\n[POINTS_FILE] = mypoints.txt\r\n[END]\r\nnotes\r\n",
         "// pin it\r\n[OUTPUT_PATH] = Elsewhere\r\n[POINTS_FILE] = mypoints.txt\r\n[END]\r\nnotes\r\n"},
        {"the last of a repeated key counts, and only it changes",
         "[OUTPUT_PATH] = A\r\n\r\n[UNKNOWN] = x\r\n  [OUTPUT_PATH]=B   \r\n",
         "[OUTPUT_PATH] = A\r\n\r\n[UNKNOWN] = x\r\n[OUTPUT_PATH] = Elsewhere\r\n"},
        {"a new key goes just before the end marker",
         "// mine\r\n[POINTS_FILE] = p.txt\r\n\r\n[END]\r\n[OUTPUT_PATH] = Z\r\n",
         "// mine\r\n[POINTS_FILE] = p.txt\r\n\r\n[OUTPUT_PATH] = Elsewhere\r\n[END]\r\n[OUTPUT_PATH] = Z\r\n"},
        {"or at the end, with the file's own line ends", "// unix\n[POINTS_FILE] = p.txt\n",
         "// unix\n[POINTS_FILE] = p.txt\n[OUTPUT_PATH] = Elsewhere\n"},
        {"a last line without a line end gets one", "[POINTS_FILE] = p.txt",
         "[POINTS_FILE] = p.txt\r\n[OUTPUT_PATH] = Elsewhere\r\n"},
        {"mixed line ends and stray bytes stay",
         "\xEF\xBB\xBF// bom\r\n[A] = 1\n[OUTPUT_PATH] = x\r\n\xFF\x00[B]\r\r\n"s,
         "\xEF\xBB\xBF// bom\r\n[A] = 1\n[OUTPUT_PATH] = Elsewhere\r\n\xFF\x00[B]\r\r\n"s},
        {"a comment that only looks like the key stays", "// [OUTPUT_PATH] = old\r\n",
         "// [OUTPUT_PATH] = old\r\n[OUTPUT_PATH] = Elsewhere\r\n"},
        // A lone CR ends a line: a key on a CR-ended line is found, and a file ended by CR alone stays so.
        {"a file of lone CRs keeps them", "// mac\r[OUTPUT_PATH] = x\r[POINTS_FILE] = p.txt\r[END]\rnotes\r",
         "// mac\r[OUTPUT_PATH] = Elsewhere\r[POINTS_FILE] = p.txt\r[END]\rnotes\r"},
        {"a new key in a file of lone CRs ends with one", "// mac\r[POINTS_FILE] = p.txt\r",
         "// mac\r[POINTS_FILE] = p.txt\r[OUTPUT_PATH] = Elsewhere\r"},
        {"and the last line gets one", "// mac\r[POINTS_FILE] = p.txt",
         "// mac\r[POINTS_FILE] = p.txt\r[OUTPUT_PATH] = Elsewhere\r"},
        {"a key after a lone CR is not swallowed by the line before", "[POINTS_FILE] = p.txt\r[OUTPUT_PATH] = x\r",
         "[POINTS_FILE] = p.txt\r[OUTPUT_PATH] = Elsewhere\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Kestrovan.cfg", c.before);
        {
            ConfigStore store(DefaultsPath());
            ASSERT_TRUE(store.ProgramConfigLoaded());
            ASSERT_TRUE(store.SetValue("OUTPUT_PATH", "Elsewhere"));
            EXPECT_TRUE(store.WriteProgramConfig());
            // Nothing touched the file between loading and writing, so there is no value of the
            // user's to give way to.
            EXPECT_TRUE(store.KeptUserValues().empty());
            // Written once: the store going has nothing left to write.
            AgeFile(ProgramPath());
        }
        EXPECT_EQ(ReadBytes(ProgramPath()), c.after);
        // The file was aged by a day after the explicit write. A second write from the destructor
        // would bring its time back to the present, so a time more than an hour old proves there
        // was none.
        EXPECT_LT(ModificationTime(ProgramPath()), fs::file_time_type::clock::now() - std::chrono::hours(1));
        // A fresh store has to find the value, which also proves that an added line stands before
        // the end marker; behind it the scan would never reach it.
        EXPECT_EQ(ConfigStore(DefaultsPath()).GetValue("OUTPUT_PATH"), "Elsewhere");
    }
}

TEST_F(ConfigStoreTest, SettingAValueBackIsNoChange)
{
    Write("Kestrovan.defaults", kDefaultsText);
    const std::string path = Write("Kestrovan.cfg", "[OUTPUT_PATH] = Missions\r\n");
    AgeFile(path);
    const fs::file_time_type before = ModificationTime(path);
    {
        ConfigStore store(DefaultsPath());
        // The value goes to Elsewhere and back to what the file holds. What counts is the
        // difference when writing, not how often SetValue was called.
        EXPECT_TRUE(store.SetValue("OUTPUT_PATH", "Elsewhere"));
        EXPECT_TRUE(store.SetValue("OUTPUT_PATH", "Missions"));
        EXPECT_TRUE(store.SetValue("POINTS_FILE", "points.txt")); // the default's own value
        EXPECT_FALSE(store.WriteProgramConfig());
    }
    EXPECT_EQ(ReadBytes(path), "[OUTPUT_PATH] = Missions\r\n");
    EXPECT_EQ(ModificationTime(path), before);
}

TEST_F(ConfigStoreTest, EditsMadeOnDiskWhileRunningAreKept)
{
    Write("Kestrovan.defaults", kDefaultsText);
    Write("Kestrovan.cfg", "// mine\r\n[OUTPUT_PATH] = Missions\r\n[POINTS_FILE] = p.txt\r\n[MODE] = 1\r\n");
    // Lives until the test body ends. The fixture's directory is removed only after that, so the
    // destructor still finds its file.
    ConfigStore store(DefaultsPath());
    ASSERT_TRUE(store.ProgramConfigLoaded());
    ASSERT_TRUE(store.SetValue("OUTPUT_PATH", "Elsewhere"));
    ASSERT_TRUE(store.SetValue("POINTS_FILE", "q.txt"));
    ASSERT_TRUE(store.SetValue("MODE", "2"));

    // Meanwhile the user adds a comment and a key, changes POINTS_FILE and removes MODE, with LF line ends.
    Write("Kestrovan.cfg", "// mine, edited\n[OUTPUT_PATH] = Missions\n[POINTS_FILE] = user.txt\n[NEW] = 1\n");
    // Three values meet for a key: the one loaded, the one set and the one now on disk.
    // OUTPUT_PATH is still Missions on disk, so Elsewhere is written. POINTS_FILE went from p.txt
    // to user.txt and MODE from 1 to missing, so there the disk wins. The new line ends with LF
    // like the file as it is now, not with the CR LF it had when loaded.
    EXPECT_TRUE(store.WriteProgramConfig());
    // The keys the user changed keep the user's values, in the file and in the store.
    EXPECT_EQ(store.KeptUserValues(), (std::vector<std::string>{"POINTS_FILE", "MODE"}));
    EXPECT_EQ(ReadBytes(ProgramPath()),
              "// mine, edited\n[OUTPUT_PATH] = Elsewhere\n[POINTS_FILE] = user.txt\n[NEW] = 1\n");
    EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Elsewhere");
    EXPECT_EQ(store.GetValue("POINTS_FILE"), "user.txt");
    // MODE was removed on disk, so the store gives up the 2 it was set to and no longer has a
    // value for it.
    EXPECT_EQ(store.GetValue("MODE"), "");

    // A change of only keys the user changed writes nothing at all.
    ASSERT_TRUE(store.SetValue("NEW", "2"));
    Write("Kestrovan.cfg", "[NEW] = 3\r\n");
    EXPECT_FALSE(store.WriteProgramConfig());
    // The list belongs to the latest write alone, so POINTS_FILE and MODE are gone from it.
    // OUTPUT_PATH has vanished from the disk too, but it was not set again since it was written,
    // so it is not listed.
    EXPECT_EQ(store.KeptUserValues(), std::vector<std::string>{"NEW"});
    EXPECT_EQ(ReadBytes(ProgramPath()), "[NEW] = 3\r\n");
}

} // namespace
} // namespace kestrovan
