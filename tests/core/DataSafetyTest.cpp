// The user's existing files survive everything the program writes: earlier outputs, the template, and the
// program configuration file when its rewrite is cut short.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WorkedExample.h"
#include "config/ConfigStore.h"
#include "points/PointsFile.h"
#include "template/BaseCopy.h"
#include "template/TemplateLoader.h"
#include "text/FileOps.h"
#include "text/TextFileWriter.h"

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;

/** What a file holds and when it was last written. */
struct FileState
{
    std::string bytes;
    std::uintmax_t size = 0;
    fs::file_time_type modified;

    bool operator==(const FileState& other) const
    {
        return bytes == other.bytes && size == other.size && modified == other.modified;
    }
};

void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.size << " bytes: \"" << state.bytes.substr(0, 40) << "\"";
}

// Every regular file in the directory by name.
std::map<std::string, FileState> Snapshot(const fs::path& dir)
{
    std::map<std::string, FileState> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            const std::string path = entry.path().u8string();
            files[entry.path().filename().u8string()] =
                FileState{ReadBytes(path), entry.file_size(), entry.last_write_time()};
        }
    }
    return files;
}

// Moves the file's modification time back a day, so that any rewrite would show.
void AgeFile(const fs::path& path)
{
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(24));
}

const char* const kTemplate = kestrovan::testing::kWorkedExampleTemplate;

TEST(DataSafety, GeneratingNeverChangesExistingOutputs)
{
    TempDir dir;
    const fs::path output = dir.Path() / "Output";
    fs::create_directory(output);
    // The template lies among its own earlier outputs, each with its own content and size.
    const std::string templatePath = dir.Write("Output/outpost007.sqf", kTemplate);
    for (int n = 8; n <= 57; ++n) {
        const std::string name = (n < 10 ? "outpost00" : "outpost0") + std::to_string(n) + ".sqf";
        dir.Write("Output/" + name, "earlier work " + std::to_string(n) + "\r\n" + std::string(n * 37, 'a' + n % 26));
    }
    dir.Write("Output/points.txt", "0.0000 , 10.0000\r\n");
    dir.Write("Output/outpost058.old.sqf", "a neighbour of the next name");
    for (const fs::directory_entry& entry : fs::directory_iterator(output)) {
        AgeFile(entry.path());
    }
    const auto before = Snapshot(output);
    ASSERT_EQ(before.size(), 53u);

    const LoadedTemplate loaded = LoadTemplateFile(templatePath);
    BaseCopyRequest request;
    request.lines = &loaded.lines;
    request.centerX = loaded.centerX;
    request.centerY = loaded.centerY;
    request.typedX = 5000.0f;
    request.typedNorthToSouth = 2000.0f;
    request.templatePath = templatePath;
    request.outputDirectory = output.u8string() + "/";

    // A write that fails part way removes only its own file.
    std::int32_t number = 0;
    TextFileWriter::FailAfterBytesForTesting(200);
    const BaseCopyResult failed = WriteBaseCopy(request, number);
    TextFileWriter::FailAfterBytesForTesting(-1);
    EXPECT_EQ(failed.status, BaseCopyResult::Status::CannotCreate);
    EXPECT_EQ(failed.path, request.outputDirectory + "outpost058.sqf");
    EXPECT_EQ(Snapshot(output), before);

    number = 0;
    const BaseCopyResult first = WriteBaseCopy(request, number);
    ASSERT_EQ(first.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(first.path, request.outputDirectory + "outpost058.sqf");
    const BaseCopyResult second = WriteBaseCopy(request, number);
    ASSERT_EQ(second.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(second.path, request.outputDirectory + "outpost059.sqf");

    auto after = Snapshot(output);
    const std::string expected = kestrovan::testing::kWorkedExampleCopy;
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
        m_dir.Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n"
                                          "[SYSTEM_PATH] = SystemData\r\n"
                                          "[OUTPUT_PATH] = Output\r\n"
                                          "[POINTS_FILE] = points.txt\r\n"
                                          "[END]\r\n");
        m_dir.Write("Kestrovan.cfg", kOld);
        AgeFile(m_dir.Path() / "Kestrovan.cfg");
    }

    std::string DefaultsPath() const { return m_dir.File("Kestrovan.defaults"); }
    std::string ProgramPath() const { return m_dir.File("Kestrovan.cfg"); }

    // Hand-written, with a comment that a successful rewrite drops.
    static constexpr const char* kOld = "// my own settings\r\n"
                                        "[OUTPUT_PATH] = Missions\r\n"
                                        "[POINTS_FILE] = (blank)\r\n"
                                        "[EXTRA] = kept\r\n";
    static constexpr const char* kRewritten = "[OUTPUT_PATH] = Missions\r\n"
                                              "[POINTS_FILE] = (blank)\r\n"
                                              "[EXTRA] = kept\r\n"
                                              "[END]\r\n";
    TempDir m_dir;
};

TEST_F(InterruptedWriteBack, LeavesTheOldFileIntactAndNoTemporary)
{
    struct Case
    {
        const char* name;
        bool failRename;
        long long failAfterBytes; // negative: the write goes through
    } const cases[] = {
        {"rename fails", true, -1},
        {"nothing can be written", false, 0},
        {"first line cut short", false, 5},
        {"end marker cut short", false, 69},
        {"only the final line end missing", false, 73},
    };
    const auto before = Snapshot(m_dir.Path());
    ASSERT_EQ(std::string(kRewritten).size(), 74u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ConfigStore store(DefaultsPath());
            ASSERT_TRUE(store.ProgramConfigLoaded());
            ASSERT_EQ(store.GetValue("EXTRA"), "kept");
            FailRenamesForTesting(c.failRename);
            TextFileWriter::FailAfterBytesForTesting(c.failAfterBytes);
        } // the write-back at destruction is interrupted
        FailRenamesForTesting(false);
        TextFileWriter::FailAfterBytesForTesting(-1);
        EXPECT_EQ(Snapshot(m_dir.Path()), before);
    }

    // Uninterrupted, the same write-back goes through.
    {
        ConfigStore store(DefaultsPath());
    }
    EXPECT_EQ(ReadBytes(ProgramPath()), kRewritten);
    EXPECT_EQ(Snapshot(m_dir.Path()).size(), 2u);
}

TEST(DataSafety, InterruptedPointsFileKeepsTheOldOne)
{
    TempDir dir;
    const std::string path = dir.Write("points.txt", "1.0000 , 2.0000\r\n");
    TextFileWriter::FailAfterBytesForTesting(10);
    const PointsFileResult r = WritePointsFile(path, {"0.0000 , 10.0000", "0.0000 , 20.0000"});
    TextFileWriter::FailAfterBytesForTesting(-1);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.statusLine, "Error: cannot create file: " + path);
    EXPECT_EQ(ReadBytes(path), "1.0000 , 2.0000\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace kestrovan
