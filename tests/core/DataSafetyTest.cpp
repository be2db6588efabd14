// The user's existing files survive everything the program writes: earlier outputs, the template, the
// program configuration file when its rewrite is cut short, and files the user has protected or linked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DefaultsText.h"
#include "FailingFileSystem.h"
#include "OrdinaryUser.h"
#include "OutpostTemplate.h"
#include "TempDir.h"
#include "config/ConfigStore.h"
#include "points/PointsFile.h"
#include "preview/PreviewSvg.h"
#include "report/Reasons.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/FileOps.h"
#include "text/TextFileWriter.h"
#include "workspace/Workspace.h"

#ifndef _WIN32
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::FailingFileSystem;
using testing::kDefaultsText;
using testing::ReadBytes;
using testing::RunAsOrdinaryUser;
using testing::TempDir;

/** What a file holds, who may write it and when it was last written. */
struct FileState
{
    std::string bytes;
    std::uintmax_t size = 0;
    fs::file_time_type modified;
    fs::perms permissions = fs::perms::none;

    bool operator==(const FileState& other) const
    {
        return bytes == other.bytes && size == other.size && modified == other.modified &&
               permissions == other.permissions;
    }
};

void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.size << " bytes, mode " << std::oct << static_cast<unsigned>(state.permissions) << std::dec << ": \""
         << state.bytes.substr(0, 40) << "\"";
}

// Every regular file in the directory by name; a symlink shows the file it leads to.
std::map<std::string, FileState> Snapshot(const fs::path& dir)
{
    std::map<std::string, FileState> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            const std::string path = entry.path().u8string();
            files[entry.path().filename().u8string()] =
                FileState{ReadBytes(path), entry.file_size(), entry.last_write_time(), entry.status().permissions()};
        }
    }
    return files;
}

// Names of everything in the directory, links and hidden files included.
std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Moves the file's modification time back a day, so that any rewrite would show.
void AgeFile(const fs::path& path)
{
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
}

const char* const kTemplate = kestrovan::testing::kOutpostTemplate;

TEST(DataSafety, GeneratingNeverChangesExistingOutputs)
{
    TempDir dir;
    const fs::path output = dir.Path() / "Output";
    fs::create_directory(output);
    // The template lies among its own earlier outputs, each with its own content and size.
    const std::string templatePath = dir.Write("Output/outpost007.sqf", kTemplate);
    for (int n = 8; n <= 57; ++n) {
        const std::string name = (n < 10 ? "outpost00" : "outpost0") + std::to_string(n) + ".sqf";
        dir.Write("Output/" + name, "earlier work " + std::to_string(n) + "\r\n" +
                                        std::string(static_cast<std::size_t>(n) * 37, static_cast<char>('a' + n % 26)));
    }
    dir.Write("Output/points.txt", "0.0000 , 10.0000\r\n");
    dir.Write("Output/outpost058.old.sqf", "a neighbour of the next name");
    for (const fs::directory_entry& entry : fs::directory_iterator(output)) {
        AgeFile(entry.path());
    }
    const auto before = Snapshot(output);
    ASSERT_EQ(before.size(), 53u);

    const ParsedTemplate loaded = ParsedTemplate::Read(templatePath);
    BaseCopyRequest request;
    request.newCenter.x = 5000.0f;
    request.newCenter.y = YRule().ScriptY(2000.0f);
    request.templatePath = templatePath;
    request.outputDirectory = output.u8string() + "/";

    // A write that fails part way removes only its own file.
    std::int32_t number = 0;
    kestrovan::testing::FailingFileSystem failing;
    failing.failAfterBytes = 200;
    const BaseCopyResult failed = WriteBaseCopy(request, loaded, number, failing);
    EXPECT_EQ(failed.status, BaseCopyResult::Status::CannotCreate);
    EXPECT_EQ(failed.path, request.outputDirectory + "outpost058.sqf");
    EXPECT_EQ(Snapshot(output), before);

    number = 0;
    const BaseCopyResult first = WriteBaseCopy(request, loaded, number);
    ASSERT_EQ(first.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(first.path, request.outputDirectory + "outpost058.sqf");
    const BaseCopyResult second = WriteBaseCopy(request, loaded, number);
    ASSERT_EQ(second.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(second.path, request.outputDirectory + "outpost059.sqf");

    auto after = Snapshot(output);
    const std::string expected = kestrovan::testing::kOutpostCopy;
    EXPECT_EQ(after["outpost058.sqf"].bytes, expected);
    EXPECT_EQ(after["outpost059.sqf"].bytes, expected);
    after.erase("outpost058.sqf");
    after.erase("outpost059.sqf");
    EXPECT_EQ(after, before);
}

/** The shipped pair of configuration files in a directory of their own. */
class InterruptedWriteBack : public ::testing::Test
{
protected:
    InterruptedWriteBack()
    {
        m_dir.Write("Kestrovan.defaults", kDefaultsText);
        m_dir.Write("Kestrovan.cfg", kOld);
        AgeFile(m_dir.Path() / "Kestrovan.cfg");
    }

    std::string DefaultsPath() const { return m_dir.File("Kestrovan.defaults"); }
    std::string ProgramPath() const { return m_dir.File("Kestrovan.cfg"); }

    // A store on the file whose run changed one setting, so that it has something to write.
    static void ChangeOneSetting(ConfigStore& store) { ASSERT_TRUE(store.SetValue("POINTS_FILE", "mine.txt")); }

    // Hand-written, with a comment that the rewrite keeps.
    static constexpr const char* kOld = "// my own settings\r\n"
                                        "[OUTPUT_PATH] = Missions\r\n"
                                        "[POINTS_FILE] = (blank)\r\n"
                                        "[EXTRA] = kept\r\n";
    static constexpr const char* kRewritten = "// my own settings\r\n"
                                              "[OUTPUT_PATH] = Missions\r\n"
                                              "[POINTS_FILE] = mine.txt\r\n"
                                              "[EXTRA] = kept\r\n";
    TempDir m_dir;
};

TEST_F(InterruptedWriteBack, LeavesTheOldFileIntactAndNoTemporary)
{
    struct Case
    {
        const char* name;
        bool failRename;
        long long failAfterBytes; // negative: the write goes through
        bool failSync;
    } const cases[] = {
        {"rename fails", true, -1, false},           {"the data cannot be forced to the disk", false, -1, true},
        {"nothing can be written", false, 0, false}, {"first line cut short", false, 5, false},
        {"last line cut short", false, 80, false},   {"only the final line end missing", false, 87, false},
    };
    const auto before = Snapshot(m_dir.Path());
    ASSERT_EQ(std::string(kRewritten).size(), 88u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingFileSystem files;
        files.failRenames = c.failRename;
        files.failAfterBytes = c.failAfterBytes;
        files.failSyncs = c.failSync;
        ConfigStoreOptions options;
        options.files = &files;
        {
            ConfigStore store(DefaultsPath(), options);
            ASSERT_TRUE(store.ProgramConfigLoaded());
            ASSERT_EQ(store.GetValue("EXTRA"), "kept");
            ChangeOneSetting(store);
        } // the write-back at destruction is interrupted
        EXPECT_EQ(Snapshot(m_dir.Path()), before);
    }

    // Uninterrupted, the same write-back goes through.
    {
        ConfigStore store(DefaultsPath());
        ChangeOneSetting(store);
    }
    EXPECT_EQ(ReadBytes(ProgramPath()), kRewritten);
    EXPECT_EQ(Snapshot(m_dir.Path()).size(), 2u);
}

TEST(DataSafety, InterruptedPointsFileKeepsTheOldOne)
{
    TempDir dir;
    const std::string path = dir.Write("points.txt", "1.0000 , 2.0000\r\n");
    FailingFileSystem files;
    files.failAfterBytes = 10;
    const Outcome r = WritePointsFile(path, {"0.0000 , 10.0000", "0.0000 , 20.0000"}, files);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.StatusLine(), "Error: cannot create file: " + path);
    EXPECT_EQ(ReadBytes(path), "1.0000 , 2.0000\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(InterruptedWriteBack, ReadOnlyProgramFileKeepsTheUsersComments)
{
    // The directory lets anyone make files, so only the file's own bits can stop the rewrite.
    fs::permissions(m_dir.Path(), fs::perms::all);
    fs::permissions(DefaultsPath(), kReadOnly);
    fs::permissions(ProgramPath(), kReadOnly);
    AgeFile(ProgramPath());
    const auto before = Snapshot(m_dir.Path());
    RunAsOrdinaryUser([&] {
        ConfigStore store(DefaultsPath());
        ASSERT_TRUE(store.ProgramConfigLoaded());
        ChangeOneSetting(store);
        EXPECT_FALSE(store.WriteProgramConfig());
    });
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
    EXPECT_EQ(ReadBytes(ProgramPath()), kOld);
}

/** One protected target, set up in a directory of its own, and the write the program attempts on it. */
struct ProtectedCase
{
    const char* name;
    std::function<std::string(const TempDir&)> setUp; // gives the path the program writes to
    const char* guarded; // a name in the directory that root could open for writing and the user cannot
    const char* blamed;  // what the reason line names: the file, or the folder ("" for the directory itself)
};

TEST(DataSafety, FilesTheUserMayNotWriteAreRefusedAndKept)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits are what this test is about";
#endif
    const ProtectedCase cases[] = {
        {"read-only points file",
         [](const TempDir& dir) {
             std::string path = dir.Write("points.txt", "1.0000 , 2.0000\r\n");
             fs::permissions(path, kReadOnly);
             return path;
         },
         "points.txt", "points.txt"},
        {"link to a read-only points file",
         [](const TempDir& dir) {
             fs::permissions(dir.Write("mine.txt", "1.0000 , 2.0000\r\n"), kReadOnly);
             fs::create_symlink("mine.txt", dir.Path() / "points.txt");
             return dir.File("points.txt");
         },
         "mine.txt", "points.txt"},
        {"writable points file in a read-only directory",
         [](const TempDir& dir) {
             std::string path = dir.Write("points.txt", "1.0000 , 2.0000\r\n");
             fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
             return path;
         },
         // The replacement is made in the folder: it is the folder that refuses, and the reason says so rather than
         // blaming the file with "cannot be written".
         "new.txt", ""},
    };
    for (const ProtectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunAsOrdinaryUser([&c] {
            TempDir dir;
            const std::string path = c.setUp(dir);
            // Proves the privileges are gone.
            ASSERT_FALSE(std::ofstream(dir.Path() / c.guarded, std::ios::app).is_open());
            for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
                if (!entry.is_symlink()) {
                    AgeFile(entry.path());
                }
            }
            const auto before = Snapshot(dir.Path());
            const auto names = Names(dir.Path());

            const Outcome r = WritePointsFile(path, {"0.0000 , 10.0000"});
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.StatusLine(), "Error: cannot create file: " + path);
            const std::string blamed = *c.blamed == '\0' ? dir.Path().u8string() : dir.File(c.blamed);
            EXPECT_EQ(r.Reason(), blamed + ": permission denied");
            EXPECT_EQ(Snapshot(dir.Path()), before);
            EXPECT_EQ(Names(dir.Path()), names);
        });
    }
}

TEST(DataSafety, ReplacementKeepsThePermissionBits)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits are what this test is about";
#endif
    using P = fs::perms;
    const P modes[] = {
        P::owner_read | P::owner_write,
        P::owner_read | P::owner_write | P::group_read,
        P::owner_read | P::owner_write | P::others_read,
        P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read | P::others_write,
        P::owner_all | P::group_read | P::group_exec,
    };
    for (const P mode : modes) {
        SCOPED_TRACE(static_cast<unsigned>(mode));
        TempDir dir;
        const std::string path = dir.Write("points.txt", "old\r\n");
        fs::permissions(path, mode);
        ASSERT_TRUE(WriteLinesAtomically(path, {"a", "b"}));
        EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n");
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"points.txt"});
    }
}

TEST(DataSafety, LinkedFilesAreReplacedWhereTheyLie)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits are what this test is about";
#endif
    struct
    {
        const char* name;
        // Links made in "work": name and what it points to; a leading "/" stands for the test directory.
        std::vector<std::pair<std::string, std::string>> links;
        bool targetExists;
    } const cases[] = {
        {"relative link into another directory", {{"points.txt", "../real/points.txt"}}, true},
        {"absolute link", {{"points.txt", "/real/points.txt"}}, true},
        {"chain of links", {{"points.txt", "step.txt"}, {"step.txt", "../real/points.txt"}}, true},
        {"link to a file not made yet", {{"points.txt", "../real/points.txt"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.Path() / "work");
        fs::create_directory(dir.Path() / "real");
        const fs::path real = dir.Path() / "real" / "points.txt";
        const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        if (c.targetExists) {
            dir.Write("real/points.txt", "old\r\n");
            fs::permissions(real, mode);
        }
        const auto linkText = [&dir](const std::string& to) {
            return fs::u8path(to[0] == '/' ? dir.Path().u8string() + to : to);
        };
        for (const auto& [name, to] : c.links) {
            fs::create_symlink(linkText(to), dir.Path() / "work" / name);
        }

        ASSERT_TRUE(WriteLinesAtomically(dir.File("work/points.txt"), {"0.0000 , 10.0000"}));
        EXPECT_EQ(ReadBytes(real.u8string()), "0.0000 , 10.0000\r\n");
        if (c.targetExists) {
            EXPECT_EQ(fs::status(real).permissions(), mode);
        }
        std::vector<std::string> linkNames;
        for (const auto& [name, to] : c.links) {
            const fs::path link = dir.Path() / "work" / name;
            ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link))) << name;
            EXPECT_EQ(fs::read_symlink(link), linkText(to)) << name;
            linkNames.push_back(name);
        }
        std::sort(linkNames.begin(), linkNames.end());
        EXPECT_EQ(Names(dir.Path() / "work"), linkNames);
        EXPECT_EQ(Names(dir.Path() / "real"), std::vector<std::string>{"points.txt"});
    }
}

TEST(DataSafety, LinkLoopIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits are what this test is about";
#endif
    TempDir dir;
    fs::create_symlink("b.txt", dir.Path() / "a.txt");
    fs::create_symlink("a.txt", dir.Path() / "b.txt");
    const Outcome r = WritePointsFile(dir.File("a.txt"), {"0.0000 , 10.0000"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.StatusLine(), "Error: cannot create file: " + dir.File("a.txt"));
    EXPECT_EQ(r.Reason(), dir.File("a.txt") + ": too many levels of symbolic links"); // not "permission denied"
    EXPECT_EQ(fs::read_symlink(dir.Path() / "a.txt"), "b.txt");
    EXPECT_EQ(fs::read_symlink(dir.Path() / "b.txt"), "a.txt");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(InterruptedWriteBack, LinkedProgramFileStaysALink)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and POSIX permission bits are what this test is about";
#endif
    // The user keeps the real file elsewhere, say under version control, and links it in.
    fs::create_directory(m_dir.Path() / "mine");
    fs::rename(ProgramPath(), m_dir.Path() / "mine" / "Kestrovan.cfg");
    fs::create_symlink(fs::path("mine") / "Kestrovan.cfg", ProgramPath());
    {
        ConfigStore store(DefaultsPath());
        ASSERT_TRUE(store.ProgramConfigLoaded());
        ChangeOneSetting(store);
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ProgramPath())));
    EXPECT_EQ(ReadBytes(m_dir.File("mine/Kestrovan.cfg")), kRewritten);
    EXPECT_EQ(Names(m_dir.Path()), (std::vector<std::string>{"Kestrovan.cfg", "Kestrovan.defaults", "mine"}));
    EXPECT_EQ(Names(m_dir.Path() / "mine"), std::vector<std::string>{"Kestrovan.cfg"});
}

/** What a test throws from inside a write to stop it where a kill would. */
struct Killed
{};

/** The outpost template with an output folder beside it, and a request to copy it there. */
struct CopyJob
{
    TempDir dir;
    fs::path output = dir.Path() / "Output";
    std::string templatePath = dir.Write("outpost007.sqf", kTemplate);
    ParsedTemplate parsed = ParsedTemplate::Read(templatePath);
    BaseCopyRequest request;

    CopyJob()
    {
        fs::create_directory(output);
        request.newCenter.x = 5000.0f;
        request.newCenter.y = YRule().ScriptY(2000.0f);
        request.templatePath = templatePath;
        request.outputDirectory = output.u8string() + "/";
    }
    std::string Numbered(const std::string& name) const { return request.outputDirectory + name; }
};

TEST(DataSafety, AKillBeforeTheNameIsGivenLeavesNoNumberedFile)
{
    // The copy's data is written whole and on the disk aside, and the run is stopped before the rename: for one
    // copy, for copies at points and for a picture, no file appears under the name it would have had.
    for (const char* what : {"copy", "copies at points", "picture"}) {
        SCOPED_TRACE(what);
        CopyJob job;
        FailingFileSystem files;
        std::string aside;
        files.beforeNewName = [&](const fs::path& from, const fs::path& to) {
            EXPECT_EQ(from.parent_path(), to.parent_path());
            EXPECT_TRUE(IsTemporaryFileName(from.filename().u8string())) << from;
            aside = ReadBytes(from.u8string());
            throw Killed();
        };
        std::int32_t number = 0;
        const std::string svgPath = job.Numbered("preview.svg");
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\r\n";
        try {
            if (std::string(what) == "copy") {
                WriteBaseCopy(job.request, job.parsed, number, files);
            } else if (std::string(what) == "picture") {
                WritePreviewSvg(svgPath, svg, files);
            } else {
                WriteBaseCopiesAtPoints(job.request, {{100.0, 200.0}, {300.0, 400.0}}, job.parsed, number, files);
            }
            ADD_FAILURE() << "the write was not stopped";
        } catch (const Killed&) {
        }
        if (std::string(what) == "copy") {
            EXPECT_EQ(aside, kestrovan::testing::kOutpostCopy);
        } else if (std::string(what) == "picture") {
            EXPECT_EQ(aside, svg);
        } else {
            EXPECT_NE(aside.find("// the new base center is   300.0000 , 400.0000"), std::string::npos);
        }
        for (const std::string& name : Names(job.output)) {
            EXPECT_TRUE(IsTemporaryFileName(name)) << name;
        }
        EXPECT_FALSE(PathExists(job.Numbered("outpost008.sqf")));
        EXPECT_FALSE(PathExists(svgPath));
    }
}

#ifndef _WIN32
// The temporary files in the folder.
std::vector<std::string> Temporaries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const std::string& name : Names(dir)) {
        if (IsTemporaryFileName(name)) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(DataSafety, AKilledRunLeavesATemporaryThatALaterWriteRemovesADayLater)
{
    CopyJob job;
    // A real kill in a child process: nothing of the writer runs after it, not even its clean-up.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        FailingFileSystem files;
        files.beforeNewName = [](const fs::path&, const fs::path&) { ::_exit(9); };
        std::int32_t number = 0;
        WriteBaseCopy(job.request, job.parsed, number, files);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
    const std::vector<std::string> left = Temporaries(job.output);
    ASSERT_EQ(Names(job.output), left);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ReadBytes((job.output / left[0]).u8string()), kestrovan::testing::kOutpostCopy);

    // What is not the program's own, or not a regular file, stays whatever its age.
    job.dir.Write("Output/.kestrovan-mine.txt", "mine");
    job.dir.Write("Output/kestrovan-mine.tmp", "mine");
    fs::create_directory(job.output / ".kestrovan-folder.tmp");
    fs::create_symlink("outpost007.sqf", job.output / ".kestrovan-link.tmp");
    for (const fs::directory_entry& entry : fs::directory_iterator(job.output)) {
        if (!entry.is_symlink()) {
            AgeFile(entry.path());
        }
    }
    // A day old is not yet stale (a run may still be writing a large copy); older is.
    const fs::path temporary = job.output / left[0];
    fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(23));
    std::int32_t number = 0;
    EXPECT_EQ(WriteBaseCopy(job.request, job.parsed, number).status, BaseCopyResult::Status::Created);
    EXPECT_TRUE(fs::exists(temporary));
    fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(25));
    EXPECT_EQ(WriteBaseCopy(job.request, job.parsed, number).status, BaseCopyResult::Status::Created);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(Names(job.output),
              (std::vector<std::string>{".kestrovan-folder.tmp", ".kestrovan-link.tmp", ".kestrovan-mine.txt",
                                        "kestrovan-mine.tmp", "outpost008.sqf", "outpost009.sqf"}));
    EXPECT_EQ(ReadBytes(job.Numbered("outpost009.sqf")), kestrovan::testing::kOutpostCopy);

    // The points file's folder is cleared the same way.
    const std::string stale = job.dir.Write("Output/.kestrovan-0123456789ab.tmp", "cut");
    AgeFile(stale);
    EXPECT_TRUE(WritePointsFile(job.Numbered("points.txt"), {"0.0000 , 10.0000"}).ok);
    EXPECT_FALSE(PathExists(stale));
}
#endif

TEST(DataSafety, ANameTakenMeanwhileMovesTheCopyOnAndIsNeverReplaced)
{
    for (const bool uniqueNames : {false, true}) {
        SCOPED_TRACE(uniqueNames ? "unique names" : "names as they are");
        TempDir dir;
        const fs::path output = dir.Path() / "Output";
        fs::create_directory(output);
        const std::string templatePath = dir.Write("tower001.sqf", "_m = createMarker [\"tower\", [6100, 10240]];\r\n");
        const ParsedTemplate parsed = ParsedTemplate::Read(templatePath);
        BaseCopyRequest request;
        request.templatePath = templatePath;
        request.outputDirectory = output.u8string() + "/";
        request.uniqueNames = uniqueNames;
        // Another run takes the name between this one's check and its rename.
        FailingFileSystem files;
        int renames = 0;
        files.beforeNewName = [&](const fs::path&, const fs::path& to) {
            if (renames++ == 0) {
                std::ofstream(to, std::ios::binary) << "the other run's";
            }
        };
        std::int32_t number = 0;
        const BaseCopyResult result = WriteBaseCopy(request, parsed, number, files);
        ASSERT_EQ(result.status, BaseCopyResult::Status::Created);
        EXPECT_EQ(result.path, request.outputDirectory + "tower003.sqf");
        EXPECT_EQ(number, 3);
        EXPECT_EQ(ReadBytes(dir.File("Output/tower002.sqf")), "the other run's");
        const std::string copy = ReadBytes(result.path);
        EXPECT_EQ(copy.find("tower_002") != std::string::npos, false);
        EXPECT_EQ(copy.find("\"tower_003\"") != std::string::npos, uniqueNames);
        EXPECT_EQ(Names(output), (std::vector<std::string>{"tower002.sqf", "tower003.sqf"}));
    }

    // A picture has one name: one taken meanwhile is refused, and the other's file stays.
    TempDir dir;
    const std::string path = dir.File("p.svg");
    FailingFileSystem files;
    files.beforeNewName = [](const fs::path&, const fs::path& to) { std::ofstream(to, std::ios::binary) << "theirs"; };
    const Outcome picture = WritePreviewSvg(path, "<svg/>\r\n", files);
    EXPECT_FALSE(picture.ok);
    EXPECT_EQ(picture.StatusLine(), "Error: cannot create file: " + path);
    EXPECT_EQ(picture.Reason(), path + ": already exists");
    EXPECT_EQ(ReadBytes(path), "theirs");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"p.svg"});
}

TEST(DataSafety, AFullDiskIsNamedAsTheCause)
{
    // The disk fills at a write, at the sync (space given out late) or at the rename (the folder's entry).
    struct Step
    {
        const char* name;
        std::function<void(FailingFileSystem&)> fail;
    } const steps[] = {
        {"a write", [](FailingFileSystem& files) { files.failAfterBytes = 100; }},
        {"the sync", [](FailingFileSystem& files) { files.failSyncs = true; }},
        {"the rename",
         [](FailingFileSystem& files) {
             files.failRenames = true;
             files.failNewNames = true;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A disk of its own for each file, each filling after its first hundred bytes.
        const auto full = [&step] {
            auto files = std::make_unique<FailingFileSystem>();
            files->failError = ENOSPC;
            step.fail(*files);
            return files;
        };

        CopyJob job;
        std::int32_t number = 0;
        const BaseCopyResult copy = WriteBaseCopy(job.request, job.parsed, number, *full());
        EXPECT_EQ(copy.status, BaseCopyResult::Status::CannotCreate);
        EXPECT_EQ(copy.outcome.StatusLine(), "Error: cannot create file: " + job.Numbered("outpost008.sqf"));
        EXPECT_EQ(copy.outcome.Reason(), job.Numbered("outpost008.sqf") + ": no space left on the disk");
        EXPECT_EQ(CopyFailureReason(copy, job.templatePath, "5000", "2000"), copy.outcome.Reason());
        const BaseCopyResult copies =
            WriteBaseCopiesAtPoints(job.request, {{100.0, 200.0}}, job.parsed, number, *full());
        EXPECT_EQ(copies.outcome.Reason(), copies.path + ": no space left on the disk");

        const std::string points = job.Numbered("points.txt");
        const Outcome written =
            WritePointsFile(points,
                            {"0.0000 , 10.0000", "0.0000 , 20.0000", "0.0000 , 30.0000", "0.0000 , 40.0000",
                             "0.0000 , 50.0000", "0.0000 , 60.0000", "0.0000 , 70.0000"},
                            *full());
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.Reason(), points + ": no space left on the disk");

        const std::string svg = job.Numbered("p.svg");
        const Outcome picture = WritePreviewSvg(svg, std::string(300, ' ') + "\r\n", *full());
        EXPECT_FALSE(picture.ok);
        EXPECT_EQ(picture.Reason(), svg + ": no space left on the disk");

        // Nothing is left of any of them.
        EXPECT_TRUE(fs::is_empty(job.output));
    }
}

TEST_F(InterruptedWriteBack, AFullDiskIsNamedAsTheCause)
{
    const auto before = Snapshot(m_dir.Path());
    FailingFileSystem files;
    files.failAfterBytes = 10;
    files.failError = ENOSPC;
    ConfigStoreOptions options;
    options.files = &files;
    ConfigStore store(DefaultsPath(), options);
    ChangeOneSetting(store);
    EXPECT_FALSE(store.WriteProgramConfig());
    EXPECT_EQ(store.WriteFailure(), ProgramPath() + ": no space left on the disk");
    EXPECT_EQ(Snapshot(m_dir.Path()), before);

    // A write that has nothing to do, or goes through, has no failure to tell.
    options.files = nullptr;
    ConfigStore fine(DefaultsPath(), options);
    EXPECT_FALSE(fine.WriteProgramConfig());
    EXPECT_EQ(fine.WriteFailure(), "");
    ChangeOneSetting(fine);
    EXPECT_TRUE(fine.WriteProgramConfig());
    EXPECT_EQ(fine.WriteFailure(), "");
}

} // namespace
} // namespace kestrovan
