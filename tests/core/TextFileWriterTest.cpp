/*
 * Checks how text lines reach the disk, by a writer that streams them and by functions that
 * replace a whole file in one step. Each test works in its own temporary folder, acts through the
 * code under test, then compares the raw bytes on disk, so line ends and zero bytes count.
 * Failures are provoked either by real obstacles, such as a folder under the wanted name, or by a
 * FailingFileSystem whose settings are made before it is passed in. Closing is part of the
 * contract: its result, not only the state after writing, tells whether the file is good.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FailingFileSystem.h"
#include "TempDir.h"
#include "text/FileOps.h"
#include "text/TextFileWriter.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using kestrovan::TextFileWriter;
using kestrovan::testing::FailingFileSystem;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

TEST(TextFileWriter, EndsEveryLineWithCrLf)
{
    TempDir dir;
    const std::string path = dir.File("out.txt");
    {
        TextFileWriter writer(path);
        writer.WriteLine("one");
        writer.WriteLine("");
        // A line feed inside the text must also come out as CR LF, so this one call gives two
        // lines in the file.
        writer.WriteLine("two\nthree");
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end: E9, 80, z, 0, q make 5 bytes. The first two are not valid UTF-8 and must pass
        // through unchanged.
        writer.WriteLine(std::string("\xE9\x80z\0q", 5));
        EXPECT_TRUE(writer.Close());
    }
    const char kExpected[] = "one\r\n\r\ntwo\r\nthree\r\n\xE9\x80z\0q\r\n";
    // An array's sizeof counts past the inner zero byte; the 1 taken off is the terminator the
    // compiler adds.
    EXPECT_EQ(ReadBytes(path), std::string(kExpected, sizeof kExpected - 1));
}

TEST(TextFileWriter, ReplaceEmptiesAnExistingFile)
{
    TempDir dir;
    const std::string path = dir.Write("out.txt", "old content");
    // No line is written, so opening and closing alone must leave zero bytes.
    TextFileWriter writer(path);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(TextFileWriter, CreateNewNeverTouchesAnExistingFileOrDirectory)
{
    TempDir dir;
    const std::string file = dir.Write("out007.sqf", "keep me\r\n");
    std::filesystem::create_directory(dir.Path() / "out008.sqf");
    const std::string inside = dir.Write("out008.sqf/inside.txt", "kept");
    for (const std::string& path : {file, dir.File("out008.sqf")}) {
        SCOPED_TRACE(path);
        TextFileWriter writer(path, TextFileWriter::Mode::CreateNew);
        EXPECT_FALSE(writer.IsOk());
        EXPECT_TRUE(writer.AlreadyExisted());
        // A write after a refused open must be harmless, and Close must still report the failure.
        writer.WriteLine("lost");
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(ReadBytes(file), "keep me\r\n");
    EXPECT_EQ(ReadBytes(inside), "kept");

    const std::string fresh = dir.File("out009.sqf");
    TextFileWriter writer(fresh, TextFileWriter::Mode::CreateNew);
    EXPECT_FALSE(writer.AlreadyExisted());
    writer.WriteLine("new");
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadBytes(fresh), "new\r\n");
}

TEST(TextFileWriter, FailedOpenIsReportedAndCreatesNothing)
{
    TempDir dir;
    const std::string notADir = dir.Write("plain", "x");
    // Three ways to fail: a parent folder that is missing, a parent that is a plain file, and a
    // path that is itself a folder.
    for (const std::string& path : {dir.File("missing/out.txt"), notADir + "/out.txt", dir.Path().u8string()}) {
        TextFileWriter writer(path);
        EXPECT_FALSE(writer.IsOk()) << path;
        // The last path does exist, yet the flag stays false here, unlike with CreateNew above.
        EXPECT_FALSE(writer.AlreadyExisted()) << path;
        writer.WriteLine("dropped");
        EXPECT_FALSE(writer.Close()) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

TEST(TextFileWriter, FailedWriteIsReported)
{
    TempDir dir;
    FailingFileSystem files;
    // "ab" with its CR LF is exactly 4 bytes and still fits; the next line goes over the limit.
    files.failAfterBytes = 4;
    TextFileWriter writer(dir.File("out.txt"), TextFileWriter::Mode::Replace, files);
    writer.WriteLine("ab");
    EXPECT_TRUE(writer.IsOk());
    writer.WriteLine("cd");
    EXPECT_FALSE(writer.IsOk());
    EXPECT_FALSE(writer.Close());
}

TEST(TextFileWriter, CloseFailsWhenTheDataCannotBeForcedToTheDisk)
{
    TempDir dir;
    FailingFileSystem files;
    files.failSyncs = true;
    TextFileWriter writer(dir.File("out.txt"), TextFileWriter::Mode::CreateNew, files);
    writer.WriteLine("ab");
    EXPECT_TRUE(writer.IsOk());
    // The writes themselves succeeded, so the failure first shows in Close, and IsOk must turn
    // false with it.
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.IsOk());
}

TEST(WriteLinesAtomically, ReplacesTheWholeFile)
{
    TempDir dir;
    const std::string path = dir.Write("points.txt", "old\r\n");
    EXPECT_TRUE(kestrovan::WriteLinesAtomically(path, {"a", "b"}));
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n");
    // An empty list is a valid content and gives an empty file, not a refusal.
    EXPECT_TRUE(kestrovan::WriteLinesAtomically(path, {}));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(WriteLinesAtomically, FailureLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string path = dir.Write("points.txt", "old\r\n");

    FailingFileSystem failRenames;
    failRenames.failRenames = true;
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(path, {"new"}, failRenames));
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    FailingFileSystem failWrites;
    // "new" with CR LF takes 5 bytes, so the writing breaks off partway.
    failWrites.failAfterBytes = 2;
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(path, {"new"}, failWrites));
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    FailingFileSystem failSyncs;
    failSyncs.failSyncs = true;
    EXPECT_FALSE(kestrovan::WriteBytesAtomically(path, "new\n", failSyncs));
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    // Counted once after all three failures: a temporary left by any of them would make more than
    // the one entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(WriteLinesAtomically, RefusesDirectoriesAndMissingNames)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(dir.File("sub"), {"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "sub"));
    // A path ending in a separator names no file to write.
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(dir.DirWithSeparator(), {"x"}));
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(dir.File("missing/x.txt"), {"x"}));
    // Starts at 1 for "sub"; the pipe, made only where the platform has them, adds another.
    std::size_t entries = 1;
#ifndef _WIN32
    // A pipe someone left under the name is not a file to replace.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(kestrovan::WriteLinesAtomically(dir.File("pipe"), {"x"}));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.Path() / "pipe"));
    ++entries;
#endif
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {})), entries);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "sub"));
}

} // namespace
