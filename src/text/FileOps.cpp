#include "text/FileOps.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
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
std::atomic<bool> g_failRenames{false};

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

bool MoveOver(const fs::path& from, const fs::path& to)
{
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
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

void FailRenamesForTesting(bool fail)
{
    g_failRenames = fail;
}

bool WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines)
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
        TextFileWriter writer(temp.u8string(), TextFileWriter::Mode::CreateNew);
        if (writer.AlreadyExisted()) {
            continue;
        }
        for (const auto& line : lines) {
            writer.WriteLine(line);
        }
        bool written = writer.IsOk();
        if (written && replacing) {
            // Set before the sync, so that the bits reach the disk with the data.
            fs::permissions(temp, old.permissions() & fs::perms::all, ec);
            written = !ec;
        }
        written = writer.CloseSynced() && written;
        if (!written || g_failRenames || !MoveOver(temp, target)) {
            RemoveFileQuietly(temp.u8string());
            return false;
        }
        SyncDirectory(target.parent_path());
        return true;
    }
    return false;
}

} // namespace kestrovan
