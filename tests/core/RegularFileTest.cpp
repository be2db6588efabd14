// Only regular files are read: a FIFO, a device or a socket where a template, a configuration file or a points file
// is expected is refused at once, with its reason, and never blocks the program; and the checksum that tells a
// template changed between two readings.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DefaultsText.h"
#include "TempDir.h"
#include "TimeLimit.h"
#include "config/ConfigStore.h"
#include "points/PointsFile.h"
#include "report/Reasons.h"
#include "template/ParsedTemplate.h"
#include "text/ByteChecksum.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/RegularFile.h"
#include "text/StatusTexts.h"
#include "text/TextFileReader.h"
#include "workspace/Workspace.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultsText;
using testing::RunWithinTimeLimit;
using testing::TempDir;

// Long enough to block for ever when opened the ordinary way; a working run takes milliseconds.
constexpr unsigned kLimit = 20;

// Gives the checksum of the bytes when they are added in pieces. The cuts are end offsets in
// rising order, none beyond the size: for ten bytes, {1} adds byte 0 and then bytes 1 to 9. With
// no cuts everything goes in by one call.
std::uint64_t ChecksumOf(const std::string& bytes, const std::vector<std::size_t>& cuts)
{
    ByteChecksum checksum;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        checksum.Add(bytes.data() + from, cut - from);
        from = cut;
    }
    checksum.Add(bytes.data() + from, bytes.size() - from);
    return checksum.Value();
}

// A reader's buffer decides where the pieces end, so the value may depend on the bytes alone, or
// an unchanged file would seem changed.
TEST(ByteChecksum, IsTheSameHoweverTheBytesAreCut)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += "_v setPos [" + std::to_string(6100 + i) + ", 10250, 0];\r\n";
    }
    const std::uint64_t whole = ChecksumOf(bytes, {});
    EXPECT_EQ(ChecksumOf(bytes, {1}), whole);
    // The cuts fall just before, on and after the end of an eight-byte word, and leave pieces of
    // 1, 7, 31 and 959 bytes, so that partly filled words and stripes have to be carried from one
    // call to the next.
    EXPECT_EQ(ChecksumOf(bytes, {7, 8, 9, 40, 41, 1000, 1031, 1032, 1033}), whole);
    std::vector<std::size_t> everyByte;
    // Cuts at 1 to 199 add the first 199 bytes one by one; the rest follows in a single piece.
    for (std::size_t i = 1; i < 200; ++i) {
        everyByte.push_back(i);
    }
    EXPECT_EQ(ChecksumOf(bytes, everyByte), whole);
    // The cut at the very end makes the last piece empty, and adding nothing must not alter the
    // value.
    EXPECT_EQ(ChecksumOf(bytes, {bytes.size()}), whole);
}

TEST(ByteChecksum, TellsAnyChangeOfTheBytes)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        bytes += "_v setPos [6100, 10250, 0]; // \xC3\xA9t\xC3\xA9\r\n";
    }
    const std::uint64_t original = ChecksumOf(bytes, {});
    // Every single byte changed, at every place in a word and in a stripe of four words.
    for (std::size_t at = 0; at < 200; ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_NE(ChecksumOf(changed, {}), original) << at;
        // Starts again from the original byte, so that only the top bit differs and not the lowest
        // one as well.
        changed[at] = static_cast<char>(bytes[at] ^ 0x80);
        EXPECT_NE(ChecksumOf(changed, {}), original) << at;
    }
    // The top bit of two words of one lane flipped together, which a plain product would carry to the end and
    // cancel; two words exchanged; a byte more; the same bytes one shorter.
    std::string twoTopBits = bytes;
    // Byte 7 ends the first word, and byte 39, which is 32 further on, ends the word in the same
    // place of the next stripe. Read with the lowest byte first, these hold the top bits of their
    // words.
    twoTopBits[7] = static_cast<char>(twoTopBits[7] ^ 0x80);
    twoTopBits[39] = static_cast<char>(twoTopBits[39] ^ 0x80);
    EXPECT_NE(ChecksumOf(twoTopBits, {}), original);
    std::string swapped = bytes;
    // Bytes 0 to 7 change places with bytes 32 to 39, the same place one stripe later, so only the
    // order within a lane differs.
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 32);
    EXPECT_NE(ChecksumOf(swapped, {}), original);
    // The added byte is zero, which a checksum that pads its last word with zeros and ignores the
    // length could miss.
    EXPECT_NE(ChecksumOf(bytes + '\0', {}), original);
    EXPECT_NE(ChecksumOf(bytes.substr(0, bytes.size() - 1), {}), original);
    EXPECT_NE(ByteChecksum().Value(), original);
}

TEST(RegularFile, OpensRegularFilesAndSaysWhatElseIsThere)
{
    TempDir dir;
    const std::string file = dir.Write("camp007.sqf", "_v setPos [1, 2, 0];\r\n");
    fs::create_directory(dir.Path() / "folder.sqf");
    RegularFile opened;
    ASSERT_EQ(opened.Open(file), FileOpenOutcome::Opened);
    // The text is 20 characters and the two of the line end, which are counted because the file is
    // read as bytes.
    EXPECT_EQ(opened.Size(), 22u);
    char bytes[64];
    // The buffer is larger than the file, so the first read comes back short with 22 and the next
    // gives 0 for the end.
    EXPECT_EQ(opened.Read(bytes, sizeof bytes), 22);
    EXPECT_EQ(std::string(bytes, 22), "_v setPos [1, 2, 0];\r\n");
    EXPECT_EQ(opened.Read(bytes, sizeof bytes), 0);

    RegularFile other;
    EXPECT_EQ(other.Open(dir.File("missing.sqf")), FileOpenOutcome::Missing);
    EXPECT_EQ(other.Open(""), FileOpenOutcome::Missing);
    EXPECT_EQ(other.Open(dir.File("folder.sqf")), FileOpenOutcome::Folder);
    EXPECT_FALSE(other.IsOpen());
    // Reading without an open file gives -1, which keeps a failure apart from the 0 of a file read
    // to its end.
    EXPECT_EQ(other.Read(bytes, sizeof bytes), -1);
}

// Mixes getline and read on one stream, to show that neither loses bytes for the other and that
// the checksum covers both.
TEST(RegularFileStream, ReadsAndCountsWhatItRead)
{
    TempDir dir;
    std::string text;
    // Makes 208890 bytes, so the text is long enough to need many refills of a buffer of ordinary
    // size.
    for (int i = 0; i < 20000; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    const std::string path = dir.Write("lines.txt", text);
    RegularFileStream stream;
    ASSERT_EQ(stream.Open(path), FileOpenOutcome::Opened);
    std::string first;
    ASSERT_TRUE(std::getline(stream, first));
    EXPECT_EQ(first, "line 0");
    std::string rest(text.size(), '\0');
    stream.read(rest.data(), static_cast<std::streamsize>(rest.size()));
    EXPECT_EQ(static_cast<std::size_t>(stream.gcount()), text.size() - 7);
    EXPECT_TRUE(stream.eof());
    EXPECT_FALSE(stream.bad());
    EXPECT_EQ(rest.substr(0, text.size() - 7), text.substr(7));
    EXPECT_EQ(stream.Checksum(), ChecksumOf(text, {}));
}

#ifndef _WIN32
// A listening socket bound to a path in the folder; its descriptor stays open until the end of the test.
std::string MakeSocket(const TempDir& dir, int& fd)
{
    std::string path = dir.File("socket.sqf");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address holds the path in an array of fixed size that needs room for the closing zero,
    // so a path of exactly that size is too long as well. The empty result tells the caller to go
    // on without a socket.
    if (path.size() >= sizeof address.sun_path) {
        return std::string();
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Handed out through fd even if bind fails afterwards, so the caller closes it whenever it is
    // not negative.
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::string();
    }
    return path;
}

// Each path is put through every way of reading a file: RegularFile, the reason text,
// ReadWholeFile, TextFileReader and the file stamp. One of them opening a FIFO the ordinary way
// would wait for a writer that does not come.
TEST(RegularFile, RefusesAFifoADeviceAndASocketWithoutBlocking)
{
    TempDir dir;
    const std::string fifo = dir.File("pipe.sqf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int socketFd = -1;
    const std::string socket = MakeSocket(dir, socketFd);
    // /dev/zero has no end, so a reader that accepted it and read to the end would not return.
    std::vector<std::string> others{fifo, "/dev/null", "/dev/zero"};
    if (!socket.empty()) {
        others.push_back(socket);
    }
    RunWithinTimeLimit(kLimit, [&] {
        for (const std::string& path : others) {
            RegularFile file;
            EXPECT_EQ(file.Open(path), FileOpenOutcome::NotRegular) << path;
            EXPECT_FALSE(file.IsOpen()) << path;
            EXPECT_EQ(ReadFailureReason(path), path + ": is not a regular file");
            std::string bytes;
            EXPECT_EQ(ReadWholeFile(path, bytes), FileReadOutcome::Failed) << path;
            EXPECT_FALSE(TextFileReader(path).IsOk()) << path;
            EXPECT_FALSE(ReadFileStamp(path).found) << path;
        }
    });
    if (socketFd >= 0) {
        ::close(socketFd);
    }
}

TEST(RegularFile, AFifoAsATemplateIsRefusedWithItsReason)
{
    TempDir dir;
    const std::string fifo = dir.File("f.sqf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunWithinTimeLimit(kLimit, [&] {
        // What is to be kept from the template makes no difference to the refusal.
        for (const ParsedTemplate::Keep keep : {ParsedTemplate::Keep::Positions, ParsedTemplate::Keep::Nothing}) {
            const ParsedTemplate parsed = ParsedTemplate::Read(fifo, keep);
            EXPECT_FALSE(parsed.Readable());
            const ReportLines lines = TemplateReadFailure(parsed, fifo);
            // Asserted and not just expected, because the next lines index both entries.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].text, status::kCannotReadTemplate);
            EXPECT_EQ(lines[1].text, fifo + ": is not a regular file");
        }
    });
}

TEST(RegularFile, AFifoAsAPointsFileIsRefusedWithItsReason)
{
    TempDir dir;
    const std::string fifo = dir.File("road.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunWithinTimeLimit(kLimit, [&] {
        const PointsFileReading reading = ReadPointsFile(fifo);
        EXPECT_FALSE(reading.outcome.ok);
        // The status line names the file and the reason stands apart, so that a caller can show
        // them separately.
        EXPECT_EQ(reading.outcome.StatusLine(), status::kCannotReadPointsFile + fifo);
        EXPECT_EQ(reading.outcome.Reason(), fifo + ": is not a regular file");
    });
}

// The defaults are sound and only the user's file is a FIFO, so the store must load the one and
// refuse the other.
TEST(RegularFile, AFifoAsTheConfigurationIsRefusedWithItsReason)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "SystemData");
    fs::create_directories(dir.Path() / "Output");
    dir.Write("SystemData/Kestrovan.defaults", kDefaultsText);
    const std::string fifo = dir.File("SystemData/Kestrovan.cfg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunWithinTimeLimit(kLimit, [&] {
        // Given the defaults path alone, the store looks for Kestrovan.cfg in the same folder,
        // where the FIFO is.
        const ConfigStore store(dir.File("SystemData/Kestrovan.defaults"));
        EXPECT_TRUE(store.DefaultsLoaded());
        EXPECT_FALSE(store.ProgramConfigLoaded());
        // The window's start says why.
        Workspace work;
        const ReportLines lines = work.Start(dir.DirWithSeparator());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().kind, ReportLine::Kind::Reason);
        EXPECT_EQ(lines.back().text, fifo + ": is not a regular file");
        EXPECT_TRUE(work.Finish().empty());
    });
    // Neither the store nor the workspace replaced the FIFO with a file of its own when it
    // finished.
    EXPECT_TRUE(fs::is_fifo(fs::u8path(fifo)));
}

// No configuration file is made here, so the reason can only come from the defaults.
TEST(RegularFile, AFifoAsTheDefaultsFileIsRefusedWithItsReason)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "SystemData");
    const std::string fifo = dir.File("SystemData/Kestrovan.defaults");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RunWithinTimeLimit(kLimit, [&] {
        Workspace work;
        const ReportLines lines = work.Start(dir.DirWithSeparator());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, fifo + ": is not a regular file");
    });
}
#endif

} // namespace
} // namespace kestrovan
