#include "text/FileOps.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <random>

#include "text/RegularFile.h"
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
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrovan {

namespace fs = std::filesystem;

namespace {

// Longer chains of links are taken for a loop, as the system itself does.
constexpr int kMaxLinkHops = 40;
// The name of every temporary file: kTemporaryPrefix, random letters, kTemporarySuffix.
constexpr const char* kTemporaryPrefix = ".kestrovan-";
constexpr const char* kTemporarySuffix = ".tmp";
// A temporary file older than this was left by a crash or a kill.
constexpr std::chrono::hours kStaleAge{24};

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
// Makes a new temporary file in the folder under a name of its own. temporary is its path, or empty when none was
// made (the writer then tells why).
std::unique_ptr<TextFileWriter> CreateTemporary(const fs::path& folder, const FileSystem& files, fs::path& temporary)
{
    std::unique_ptr<TextFileWriter> writer;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A short name of its own: the target's name may already be as long as the file system allows.
        temporary = folder / fs::u8path(kTemporaryPrefix + RandomSuffix() + kTemporarySuffix);
        writer = std::make_unique<TextFileWriter>(temporary.u8string(), TextFileWriter::Mode::CreateNew, files);
        if (!writer->AlreadyExisted()) {
            break;
        }
    }
    if (!writer->IsOk()) {
        temporary.clear();
    }
    return writer;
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
    const fs::path fsPath = fs::u8path(path);
    FileStamp stamp;
    if (path.empty()) {
        return stamp;
    }
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(fsPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return stamp;
    }
    // Only the details are asked for, which opens nothing that could block or be changed by it.
    const HANDLE handle =
        CreateFileW(fsPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return stamp;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
                         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const bool changeTime = regular && GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) != 0;
    CloseHandle(handle);
    if (!regular) {
        return stamp;
    }
    stamp.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // A file system that keeps no change time leaves it out; size, time and identity still count.
    stamp.changed = changeTime ? static_cast<std::int64_t>(basic.ChangeTime.QuadPart) : 0;
#else
    struct stat found
    {};
    if (::stat(fsPath.c_str(), &found) != 0 || !S_ISREG(found.st_mode)) {
        return stamp;
    }
    stamp.size = static_cast<std::uintmax_t>(found.st_size);
    stamp.device = static_cast<std::uint64_t>(found.st_dev);
    stamp.identity = static_cast<std::uint64_t>(found.st_ino);
    stamp.changed = static_cast<std::int64_t>(found.st_ctim.tv_sec) * 1000000000 + found.st_ctim.tv_nsec;
#endif
    std::error_code ec;
    stamp.modified = fs::last_write_time(fsPath, ec);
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
    RegularFile file;
    switch (file.Open(path)) {
    case FileOpenOutcome::Opened:
        break;
    case FileOpenOutcome::Missing:
        // A dangling symlink counts as missing: writing through it makes the file it names.
        return FileReadOutcome::Missing;
    default:
        return FileReadOutcome::Failed;
    }
    try {
        char piece[1 << 16];
        for (;;) {
            const std::ptrdiff_t got = file.Read(piece, sizeof piece);
            if (got < 0) {
                bytes.clear();
                return FileReadOutcome::Failed;
            }
            if (got == 0) {
                return FileReadOutcome::Read;
            }
            bytes.append(piece, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        bytes.shrink_to_fit();
        return FileReadOutcome::Failed;
    }
}

bool IsTemporaryFileName(const std::string& name)
{
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    std::error_code ec;
    const fs::path directory = fs::u8path(folder.empty() ? std::string(".") : folder);
    const auto oldest = fs::file_time_type::clock::now() - kStaleAge;
    for (fs::directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Only the program's own: a regular file (not a link to one) under its kind of name.
        std::error_code entryError;
        if (!IsTemporaryFileName(it->path().filename().u8string()) || it->is_symlink(entryError) ||
            !it->is_regular_file(entryError)) {
            continue;
        }
        const auto written = it->last_write_time(entryError);
        if (!entryError && written < oldest) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

NewFile::NewFile(const std::string& folder, const FileSystem& files) : m_files(files)
{
    RemoveStaleTemporaries(folder);
    m_writer = CreateTemporary(fs::u8path(folder), files, m_temporary);
    m_error = m_writer->Error();
}

NewFile::~NewFile()
{
    m_writer->Close();
    if (!m_named && !m_temporary.empty()) {
        RemoveFileQuietly(m_temporary.u8string());
    }
}

bool NewFile::IsOk() const
{
    return m_writer->IsOk() && !m_temporary.empty();
}

bool NewFile::Close()
{
    if (!m_closed) {
        m_closed = true;
        const bool ok = m_writer->Close() && !m_temporary.empty();
        if (!ok && m_error == 0) {
            m_error = m_writer->Error();
        }
    }
    return m_writer->IsOk() && !m_temporary.empty();
}

NewNameOutcome NewFile::GiveName(const std::string& path)
{
    if (m_named || !Close()) {
        return NewNameOutcome::Failed;
    }
    const fs::path target = fs::u8path(path);
    errno = 0;
    const NewNameOutcome outcome = m_files.RenameNoReplace(m_temporary, target);
    if (outcome == NewNameOutcome::Named) {
        m_named = true;
        SyncDirectory(target.parent_path());
    } else if (outcome == NewNameOutcome::Failed) {
        m_error = errno != 0 ? errno : EIO;
    }
    return outcome;
}

namespace {

bool WriteAtomically(const std::string& path, const FileSystem& files, int& failure,
                     const std::function<void(TextFileWriter&)>& fill)
{
    failure = 0;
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
    RemoveStaleTemporaries(target.parent_path().u8string());
    fs::path temp;
    const std::unique_ptr<TextFileWriter> writer = CreateTemporary(target.parent_path(), files, temp);
    if (temp.empty()) {
        failure = writer->Error();
        return false;
    }
    fill(*writer);
    bool written = writer->IsOk();
    if (written && replacing) {
        // Set before the sync, so that the bits reach the disk with the data.
        fs::permissions(temp, old.permissions() & fs::perms::all, ec);
        written = !ec;
    }
    written = writer->Close() && written;
    errno = 0;
    if (!written || !files.Replace(temp, target)) {
        failure = writer->Error() != 0 ? writer->Error() : errno;
        RemoveFileQuietly(temp.u8string());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

} // namespace

bool WriteBytesAtomically(const std::string& path, const std::string& bytes, const FileSystem& files, int* error)
{
    int failure = 0;
    const bool written =
        WriteAtomically(path, files, failure, [&bytes](TextFileWriter& writer) { writer.WriteEndedLines(bytes); });
    if (error != nullptr) {
        *error = failure;
    }
    return written;
}

bool WriteLinesAtomically(const std::string& path, const TextLines& lines, const FileSystem& files, int* error)
{
    int failure = 0;
    const bool written = WriteAtomically(path, files, failure, [&lines](TextFileWriter& writer) {
        for (const std::string_view line : lines) {
            writer.WriteLine(std::string(line));
        }
    });
    if (error != nullptr) {
        *error = failure;
    }
    return written;
}

} // namespace kestrovan
