#include "text/FileOps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kestrovan {

namespace fs = std::filesystem;

namespace {

// Longer chains of links are taken for a loop, as the system itself does.
constexpr int kMaxLinkHops = 40;

std::string RandomSuffix()
{
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kHex[] = "0123456789abcdef";
    auto bits = generator();
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += kHex[bits & 15u];
        bits >>= 4;
    }
    return text;
}

// Where a write to the path really lands: the path itself, or the file its symlinks lead to (which need not
// exist yet). False for a link that cannot be read or that loops.
bool FollowLinks(fs::path& path)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return true;
        }
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            return false;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return false;
}

// Renaming over a file needs only the directory's permission, so the file's own must be asked for here.
bool MayWrite(const fs::path& path)
{
#ifdef _WIN32
    return _waccess(path.c_str(), 2) == 0;
#else
    return ::access(path.c_str(), W_OK) == 0;
#endif
}

// Makes the rename itself survive a crash. Its outcome is not needed: by now the new file is complete and in
// place, and without the sync a crash could at worst bring back the old file whole.
void SyncDirectory(const fs::path& directory)
{
#ifdef _WIN32
    (void)directory; // the write-through move already reached the disk
#else
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
#endif
}
} // namespace

char PathSeparator()
{
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

std::string::size_type FindLastSeparator(const std::string& path)
{
#ifdef _WIN32
    return path.find_last_of("\\/");
#else
    return path.rfind('/');
#endif
}

std::string DirectoryPart(const std::string& path)
{
    const auto separator = FindLastSeparator(path);
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string FileNamePart(const std::string& path)
{
    const auto separator = FindLastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string WithFinalSeparator(std::string directory)
{
    const auto separator = FindLastSeparator(directory);
    if (!directory.empty() && (separator == std::string::npos || separator + 1 != directory.size())) {
        directory += PathSeparator();
    }
    return directory;
}

std::string WithNativeSeparators(std::string path)
{
#ifdef _WIN32
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
#endif
    return path;
}

bool IsRootedPath(const std::string& path)
{
    return std::filesystem::u8path(path).has_root_path();
}

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(path), ec));
}

FileStamp ReadFileStamp(const std::string& path)
{
    const auto fsPath = std::filesystem::u8path(path);
    std::error_code ec;
    FileStamp stamp;
    if (!std::filesystem::is_regular_file(fsPath, ec)) {
        return stamp;
    }
    stamp.size = std::filesystem::file_size(fsPath, ec);
    if (ec) {
        return FileStamp();
    }
    stamp.modified = std::filesystem::last_write_time(fsPath, ec);
    if (ec) {
        return FileStamp();
    }
    stamp.found = true;
    return stamp;
}

void RemoveFileQuietly(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(std::filesystem::u8path(path), ec);
}

std::string PrepareFolder(const std::string& directory)
{
    if (directory.empty()) {
        return std::string();
    }
    const auto path = std::filesystem::u8path(directory);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The outcome is judged by what is there: a folder made meanwhile by someone else serves as well.
    if (std::filesystem::is_directory(path, ec)) {
        return std::string();
    }
    std::string shown = directory;
    const auto separator = FindLastSeparator(shown);
    if (shown.size() > 1 && separator + 1 == shown.size()) {
        shown.pop_back();
    }
    return status::kCannotCreateFolder + shown;
}

FileReadOutcome ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const fs::path fsPath = fs::u8path(path);
    std::error_code ec;
    const fs::file_status found = fs::status(fsPath, ec);
    if (found.type() == fs::file_type::not_found) {
        // A dangling symlink counts as missing: writing through it makes the file it names.
        return FileReadOutcome::Missing;
    }
    if (!fs::is_regular_file(found)) {
        return FileReadOutcome::Failed;
    }
    std::ifstream in(fsPath, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return FileReadOutcome::Failed;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? FileReadOutcome::Failed : FileReadOutcome::Read;
}

namespace {

bool WriteAtomically(const std::string& path, const FileSystem& files, const std::function<void(TextFileWriter&)>& fill)
{
    if (FileNamePart(path).empty()) {
        return false;
    }
    fs::path target = fs::u8path(path);
    if (!FollowLinks(target)) {
        return false;
    }
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    const bool replacing = fs::exists(old);
    if (replacing && (!fs::is_regular_file(old) || !MayWrite(target))) {
        return false;
    }
    // The temporary file sits beside the target so that the rename never crosses a file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A short name of its own: the target's name may already be as long as the file system allows.
        const fs::path temp = target.parent_path() / fs::u8path(".kestrovan-" + RandomSuffix() + ".tmp");
        TextFileWriter writer(temp.u8string(), TextFileWriter::Mode::CreateNew, files);
        if (writer.AlreadyExisted()) {
            continue;
        }
        fill(writer);
        bool written = writer.IsOk();
        if (written && replacing) {
            // Set before the sync, so that the bits reach the disk with the data.
            fs::permissions(temp, old.permissions() & fs::perms::all, ec);
            written = !ec;
        }
        written = writer.Close() && written;
        if (!written || !files.Replace(temp, target)) {
            RemoveFileQuietly(temp.u8string());
            return false;
        }
        SyncDirectory(target.parent_path());
        return true;
    }
    return false;
}

} // namespace

bool WriteBytesAtomically(const std::string& path, const std::string& bytes, const FileSystem& files)
{
    return WriteAtomically(path, files, [&bytes](TextFileWriter& writer) { writer.WriteEndedLines(bytes); });
}

bool WriteLinesAtomically(const std::string& path, const TextLines& lines, const FileSystem& files)
{
    return WriteAtomically(path, files, [&lines](TextFileWriter& writer) {
        for (const std::string_view line : lines) {
            writer.WriteLine(std::string(line));
        }
    });
}

} // namespace kestrovan
