/*
 * Checks how a program's folders are chosen and then used. The first tests feed hand-made
 * LayoutInputs to ChooseProgramLayout, whose answer depends on the inputs alone, so both the Linux
 * and the Windows rules are tried on whatever platform runs the tests. ReadLayoutInputs is checked
 * against a real temporary folder. The fixture then joins the parts: inputs read from a made-up
 * prefix become a ProgramLayout, which gives ConfigStore its paths and options, and
 * ResolveProgramDirectories turns store and layout into the output folder or an error. The order
 * matters at the end of a store's life, since its changes reach the disk when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "DefaultsText.h"
#include "TempDir.h"
#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "text/FileOps.h"

using namespace kestrovan;
using kestrovan::testing::kDefaultsText;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

// The path with '/' turned into the platform's separator, so that one table serves every platform.
std::string Native(std::string path)
{
    std::replace(path.begin(), path.end(), '/', PathSeparator());
    return path;
}

// The inputs of the Linux rules, which every platform can be asked for.
LayoutInputs LinuxInputs(std::string programDirectory, bool systemData, std::string home, std::string xdgConfig,
                         std::string xdgData)
{
    LayoutInputs inputs;
    // Set by hand and not taken from the build, so that the rule set is the one the case asks for.
    // The fields that belong to the Windows rules keep the values LayoutInputs starts with.
    inputs.windows = false;
    inputs.programDirectory = std::move(programDirectory);
    inputs.systemDataBesideProgram = systemData;
    inputs.home = std::move(home);
    inputs.xdgConfigHome = std::move(xdgConfig);
    inputs.xdgDataHome = std::move(xdgData);
    return inputs;
}

// The inputs of the Windows rules. Their paths are Windows paths on every platform.
LayoutInputs WindowsInputs(std::string programDirectory, bool systemData, bool writable, bool installerMarker,
                           std::string appData, std::string documents)
{
    LayoutInputs inputs;
    inputs.windows = true;
    inputs.programDirectory = std::move(programDirectory);
    inputs.systemDataBesideProgram = systemData;
    inputs.programDirectoryWritable = writable;
    inputs.installerMarker = installerMarker;
    // A home is given in every Windows case, yet the cases without AppData or Documents still
    // expect an error: the home folder is no substitute for either of them.
    inputs.home = "C:\\Users\\ann";
    inputs.appData = std::move(appData);
    inputs.documents = std::move(documents);
    return inputs;
}

// Each row goes through ChooseProgramLayout, and all five fields of the result are compared, so a
// row also fixes what stays empty. In both tables an error leaves the configuration and base
// folders empty while the defaults path is still filled in.
TEST(ChooseProgramLayout, PortableBesideTheProgramElseInstalledUnderThePrefixAndTheUsersFolders)
{
    struct Case
    {
        // Printed with each failed expectation, since the loops would not otherwise tell which row
        // failed.
        const char* name;
        LayoutInputs inputs;
        LayoutKind kind;
        std::string defaultsPath;
        std::string programConfigDirectory;
        std::string baseDirectory;
        // Empty where the layout is expected to be usable.
        std::string error;
    };
    // A std::string and not a literal, so that the rows can join it to a literal with '+'.
    const std::string defaults = "Kestrovan.defaults";
    // The installed rows find the defaults by exchanging the last folder, bin, for
    // share/kestrovan: "/opt/tools/kv/bin/" gives "/opt/tools/kv/share/kestrovan/". Each user
    // folder comes from its XDG value if that is an absolute path, else from the home. The two
    // must both be found: with no home and only xdgConfigHome set, the configuration folder could
    // be named, but both are left empty and the error is given.
    const Case cases[] = {
        {"portable", LinuxInputs("/opt/k/bin/", true, "/home/ann", "/xdg/config", "/xdg/data"), LayoutKind::Portable,
         "/opt/k/bin/SystemData/" + defaults, "/opt/k/bin/SystemData/", "/opt/k/bin/", ""},
        {"portable when the program's folder is unknown", LinuxInputs("", false, "/home/ann", "", ""),
         LayoutKind::Portable, "SystemData/" + defaults, "SystemData/", "", ""},
        {"installed", LinuxInputs("/usr/bin/", false, "/home/ann", "", ""), LayoutKind::Installed,
         "/usr/share/kestrovan/" + defaults, "/home/ann/.config/kestrovan/", "/home/ann/.local/share/kestrovan/", ""},
        {"installed under a moved prefix", LinuxInputs("/opt/tools/kv/bin/", false, "/home/ann/", "", ""),
         LayoutKind::Installed, "/opt/tools/kv/share/kestrovan/" + defaults, "/home/ann/.config/kestrovan/",
         "/home/ann/.local/share/kestrovan/", ""},
        {"installed with XDG_* set", LinuxInputs("/usr/bin/", false, "/home/ann", "/xdg/config", "/xdg/data/"),
         LayoutKind::Installed, "/usr/share/kestrovan/" + defaults, "/xdg/config/kestrovan/", "/xdg/data/kestrovan/",
         ""},
        {"installed with relative XDG_* values, which do not count",
         LinuxInputs("/usr/bin/", false, "/home/ann", "config", "data"), LayoutKind::Installed,
         "/usr/share/kestrovan/" + defaults, "/home/ann/.config/kestrovan/", "/home/ann/.local/share/kestrovan/", ""},
        {"installed with XDG_* set and no home", LinuxInputs("/usr/bin/", false, "", "/xdg/config", "/xdg/data"),
         LayoutKind::Installed, "/usr/share/kestrovan/" + defaults, "/xdg/config/kestrovan/", "/xdg/data/kestrovan/",
         ""},
        {"installed with no home and one XDG_* missing", LinuxInputs("/usr/bin/", false, "", "/xdg/config", ""),
         LayoutKind::Installed, "/usr/share/kestrovan/" + defaults, "", "", "Error: cannot find the home folder."},
    };
    for (const auto& c : cases) {
        // A copy, because the table is const and the paths are rewritten for the platform.
        LayoutInputs inputs = c.inputs;
        // These four are all the paths that LinuxInputs fills in. They have to be turned the same
        // way as the expected paths below, or the comparison would fail on separators alone.
        for (std::string* path : {&inputs.programDirectory, &inputs.home, &inputs.xdgConfigHome, &inputs.xdgDataHome}) {
            *path = Native(*path);
        }
        const ProgramLayout layout = ChooseProgramLayout(inputs);
        EXPECT_EQ(layout.kind, c.kind) << c.name;
        EXPECT_EQ(layout.defaultsPath, Native(c.defaultsPath)) << c.name;
        EXPECT_EQ(layout.programConfigDirectory, Native(c.programConfigDirectory)) << c.name;
        EXPECT_EQ(layout.baseDirectory, Native(c.baseDirectory)) << c.name;
        // The error is compared as it stands, without Native, because it holds no path.
        EXPECT_EQ(layout.error, c.error) << c.name;
    }

    // Neither folder ends in a separator, while the expected folders do, so the rules have to add
    // one. The row for one user passes both with a backslash at the end and expects the same
    // result, without a doubled separator.
    const std::string appData = "C:\\Users\\ann\\AppData\\Roaming";
    const std::string documents = "C:\\Users\\ann\\Documents";
    // Portable needs three things when the program's folder is known: SystemData beside the
    // program, a folder that may be written, and no installer marker. Each of the installed rows
    // lacks at least one. The defaults are looked for in SystemData beside the program in either
    // layout, even in the row where that folder is absent; only the user's folders move to AppData
    // and Documents.
    const Case windowsCases[] = {
        {"Windows: unpacked where the user may write",
         WindowsInputs("D:\\Tools\\kestrovan-windows\\bin\\", true, true, false, appData, documents),
         LayoutKind::Portable, "D:\\Tools\\kestrovan-windows\\bin\\SystemData\\" + defaults,
         "D:\\Tools\\kestrovan-windows\\bin\\SystemData\\", "D:\\Tools\\kestrovan-windows\\bin\\", ""},
        {"Windows: portable when the program's folder is unknown",
         WindowsInputs("", false, true, false, appData, documents), LayoutKind::Portable, "SystemData\\" + defaults,
         "SystemData\\", "", ""},
        {"Windows: installed under Program Files, which the user may not write",
         WindowsInputs("C:\\Program Files\\Kestrovan\\", true, false, false, appData, documents), LayoutKind::Installed,
         "C:\\Program Files\\Kestrovan\\SystemData\\" + defaults, "C:\\Users\\ann\\AppData\\Roaming\\Kestrovan\\",
         "C:\\Users\\ann\\Documents\\Kestrovan\\", ""},
        {"Windows: installed for one user, writable but the installer's",
         WindowsInputs("C:\\Users\\ann\\AppData\\Local\\Programs\\Kestrovan\\", true, true, true, appData + "\\",
                       documents + "\\"),
         LayoutKind::Installed, "C:\\Users\\ann\\AppData\\Local\\Programs\\Kestrovan\\SystemData\\" + defaults,
         "C:\\Users\\ann\\AppData\\Roaming\\Kestrovan\\", "C:\\Users\\ann\\Documents\\Kestrovan\\", ""},
        {"Windows: writable but without SystemData",
         WindowsInputs("D:\\Tools\\", false, true, false, appData, documents), LayoutKind::Installed,
         "D:\\Tools\\SystemData\\" + defaults, "C:\\Users\\ann\\AppData\\Roaming\\Kestrovan\\",
         "C:\\Users\\ann\\Documents\\Kestrovan\\", ""},
        {"Windows: folders written with '/' take backslashes throughout",
         WindowsInputs("C:/Program Files/Kestrovan", true, false, false, "C:/Users/ann/AppData/Roaming",
                       "C:/Users/ann/Documents/"),
         LayoutKind::Installed, "C:\\Program Files\\Kestrovan\\SystemData\\" + defaults,
         "C:\\Users\\ann\\AppData\\Roaming\\Kestrovan\\", "C:\\Users\\ann\\Documents\\Kestrovan\\", ""},
        {"Windows: installed with no Documents folder",
         WindowsInputs("C:\\Program Files\\Kestrovan\\", true, false, false, appData, ""), LayoutKind::Installed,
         "C:\\Program Files\\Kestrovan\\SystemData\\" + defaults, "", "",
         "Error: cannot find the user's AppData and Documents folders."},
        {"Windows: installed with no AppData folder",
         WindowsInputs("C:\\Program Files\\Kestrovan\\", true, false, false, "", documents), LayoutKind::Installed,
         "C:\\Program Files\\Kestrovan\\SystemData\\" + defaults, "", "",
         "Error: cannot find the user's AppData and Documents folders."},
    };
    for (const auto& c : windowsCases) {
        // No Native here: these rows already hold backslashes and must give the same text on
        // Linux, so the rules cannot rely on the separator of the platform they run on.
        const ProgramLayout layout = ChooseProgramLayout(c.inputs);
        EXPECT_EQ(layout.kind, c.kind) << c.name;
        EXPECT_EQ(layout.defaultsPath, c.defaultsPath) << c.name;
        EXPECT_EQ(layout.programConfigDirectory, c.programConfigDirectory) << c.name;
        EXPECT_EQ(layout.baseDirectory, c.baseDirectory) << c.name;
        EXPECT_EQ(layout.error, c.error) << c.name;
    }
}

// The same folder is read in three states: empty, with a plain file named SystemData, and with a
// real folder of that name. Only the last one counts.
TEST(ReadLayoutInputs, FindsSystemDataBesideTheProgram)
{
    TempDir dir;
    EXPECT_FALSE(ReadLayoutInputs(dir.DirWithSeparator()).systemDataBesideProgram);
    dir.Write("SystemData", "a file is not the folder");
    EXPECT_FALSE(ReadLayoutInputs(dir.DirWithSeparator()).systemDataBesideProgram);
    // The file has to go first, because a folder cannot be made under a name that a file holds.
    std::filesystem::remove(dir.Path() / "SystemData");
    std::filesystem::create_directory(dir.Path() / "SystemData");
    const LayoutInputs inputs = ReadLayoutInputs(dir.DirWithSeparator());
    EXPECT_TRUE(inputs.systemDataBesideProgram);
    EXPECT_EQ(inputs.programDirectory, dir.DirWithSeparator());
    // Read inputs carry the rule set of the build, unlike the hand-made ones above, which choose
    // their own.
    EXPECT_EQ(inputs.windows, kWindowsLayoutRules);
#ifdef _WIN32
    EXPECT_TRUE(inputs.programDirectoryWritable);
    EXPECT_FALSE(inputs.installerMarker);
    EXPECT_FALSE(inputs.appData.empty());
    EXPECT_FALSE(inputs.documents.empty());
    // The marker is written after the first reading, so the same folder is seen without it and
    // then with it.
    dir.Write(kInstallerMarkerFile, "put here by the installer\r\n");
    EXPECT_TRUE(ReadLayoutInputs(dir.DirWithSeparator()).installerMarker);
    // Nothing is left of the check whether the folder may be written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
#else
    EXPECT_FALSE(inputs.home.empty()) << "HOME, or the account's home folder";
#endif
}

// With an empty output folder the whole second half of the line is dropped, the semicolon
// included, so no label is left without a path.
TEST(LayoutStatusLine, NamesTheLayoutAndTheOutputFolder)
{
    // Left as constructed on purpose: the first expectation relies on the kind being portable from
    // the start.
    ProgramLayout layout;
    EXPECT_EQ(LayoutStatusLine(layout, "/opt/k/bin/Output/"), "Layout: portable; output folder: /opt/k/bin/Output/");
    layout.kind = LayoutKind::Installed;
    EXPECT_EQ(LayoutStatusLine(layout, ""), "Layout: installed");
}

/** An installed program: a prefix with the shipped defaults, and a user with a home of their own. */
class InstalledLayoutTest : public ::testing::Test
{
protected:
#ifdef _WIN32
    // Skipping in SetUp keeps the test bodies from running. The constructor has already run by
    // then, so it must work on Windows too.
    void SetUp() override
    {
        GTEST_SKIP() << "the installed layout is the one of the Linux packages";
    }
#endif
    // Builds the folders first and reads the inputs afterwards, because ReadLayoutInputs looks at
    // the disk. There is no SystemData in prefix/bin, which is what makes the layout come out as
    // installed.
    InstalledLayoutTest()
    {
        std::filesystem::create_directories(m_dir.Path() / "prefix" / "bin");
        std::filesystem::create_directories(m_dir.Path() / "prefix" / "share" / "kestrovan");
        std::filesystem::create_directories(m_dir.Path() / "home");
        m_dir.Write("prefix/share/kestrovan/Kestrovan.defaults", kDefaultsText);
        LayoutInputs inputs = ReadLayoutInputs(m_dir.File("prefix/bin") + PathSeparator());
        // The real environment is replaced here, before the layout is chosen. Otherwise the tests
        // would read and write the configuration of whoever runs them, and an XDG value set on
        // that machine would move the folders away from the expected places.
        inputs.home = m_dir.File("home");
        inputs.xdgConfigHome.clear();
        inputs.xdgDataHome.clear();
        m_layout = ChooseProgramLayout(inputs);
    }

    // Holds only because the fixture cleared xdgConfigHome, so that the configuration falls back
    // to .config in the home.
    std::string UserConfigFile() const
    {
        return m_dir.File("home/.config/kestrovan/Kestrovan.cfg");
    }

    TempDir m_dir;
    ProgramLayout m_layout;
};

// A first start has no user file, and this must count as loaded with nothing in it, not as a
// failure.
TEST_F(InstalledLayoutTest, AMissingUserConfigurationIsEmptyAndNothingIsMadeByReading)
{
    // The paths expected below are those of the installed layout, so the test stops here if
    // another was chosen.
    ASSERT_EQ(m_layout.kind, LayoutKind::Installed);
    {
        // The inner block ends the store's life before the home is looked at, so that anything
        // written on destruction would be seen.
        const ConfigStore config(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout));
        EXPECT_TRUE(config.DefaultsLoaded());
        EXPECT_TRUE(config.ProgramConfigLoaded());
        EXPECT_EQ(config.ProgramConfigPath(), UserConfigFile());
        const ProgramDirectories directories = ResolveProgramDirectories(config, m_layout);
        EXPECT_EQ(directories.error, "");
        // The output folder is only worked out, not created, which the check for an empty home
        // relies on.
        EXPECT_EQ(directories.outputDirectory, m_dir.File("home/.local/share/kestrovan/Output") + PathSeparator());
    }
    // Nothing was overridden, so the user's folders are left as they were: empty.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path() / "home"));

    // A user file that is there but cannot be read is a failure, as in the portable layout.
    std::filesystem::create_directories(std::filesystem::u8path(UserConfigFile()));
    // A folder now stands under the file's own name, so the path exists but cannot be read as a
    // file. That tells this case apart from the missing file above.
    const ConfigStore unreadable(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout));
    EXPECT_FALSE(unreadable.ProgramConfigLoaded());
    EXPECT_EQ(ResolveProgramDirectories(unreadable, m_layout).error, "Error: configuration data file read fail.");
}

// The user's file is read, one value is set, and the folder is deleted before the store is
// destroyed. Since the file is there again afterwards, it must have been written by the
// destructor.
TEST_F(InstalledLayoutTest, WriteBackGoesToTheUsersFolderAndMakesItWhenItIsGone)
{
    std::filesystem::create_directories(m_dir.Path() / "home" / ".config" / "kestrovan");
    m_dir.Write("home/.config/kestrovan/Kestrovan.cfg", "// mine\r\n[OUTPUT_PATH] = Missions\r\n");
    {
        ConfigStore config(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout));
        // A relative OUTPUT_PATH is taken from the layout's base folder: Missions becomes
        // .local/share/kestrovan/Missions in the home, with a separator at the end.
        EXPECT_EQ(ResolveProgramDirectories(config, m_layout).outputDirectory,
                  m_dir.File("home/.local/share/kestrovan/Missions") + PathSeparator());
        EXPECT_TRUE(config.SetValue("POINTS_FILE", "mine.txt"));
        // The folder goes while the program runs; the write-back makes it again, with only what the run set.
        std::filesystem::remove_all(m_dir.Path() / "home" / ".config");
    }
    // The user's comment and OUTPUT_PATH were lost with the folder and are not put back from what
    // the store had read.
    EXPECT_EQ(ReadBytes(UserConfigFile()), "[POINTS_FILE] = mine.txt\r\n");
    // The shipped defaults serve every user, so one user's value must not end up in them.
    EXPECT_EQ(ReadBytes(m_dir.File("prefix/share/kestrovan/Kestrovan.defaults")).find("Missions"), std::string::npos);

    // A store that only looks leaves the user's file as it is.
    m_dir.Write("home/.config/kestrovan/Kestrovan.cfg", "// again\r\n[OUTPUT_PATH] = Missions\r\n");
    {
        const ConfigStore config(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout, false));
        EXPECT_TRUE(config.ProgramConfigLoaded());
    }
    EXPECT_EQ(ReadBytes(UserConfigFile()), "// again\r\n[OUTPUT_PATH] = Missions\r\n");
}

// The layout's own error has to win over any the configuration might give, since without a home
// there is no user file to speak of. The output folder stays empty, so no caller gets half a path.
TEST_F(InstalledLayoutTest, NoHomeFolderIsReportedBeforeTheConfiguration)
{
    // Built from LinuxInputs and not from the fixture's layout, because that one has a home. The
    // fixture's prefix is still used, so the defaults exist.
    const ProgramLayout homeless =
        ChooseProgramLayout(LinuxInputs(m_dir.File("prefix/bin") + PathSeparator(), false, "", "", ""));
    const ConfigStore config(homeless.defaultsPath, ConfigStoreOptionsFor(homeless));
    const ProgramDirectories directories = ResolveProgramDirectories(config, homeless);
    EXPECT_EQ(directories.error, "Error: cannot find the home folder.");
    EXPECT_EQ(directories.outputDirectory, "");
}

} // namespace
