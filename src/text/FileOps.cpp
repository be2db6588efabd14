#include "text/FileOps.h"

#include <atomic>
#include <filesystem>
#include <random>

#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

namespace kestrovan {

namespace {
std::atomic<bool> g_failRenames{false};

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

bool IsRootedPath(const std::string& path)
{
    return std::filesystem::u8path(path).has_root_path();
}

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(path), ec));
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
    const std::string name = FileNamePart(path);
    if (name.empty()) {
        return false;
    }
    // The temporary file sits beside the target so that the rename never crosses a file system.
    std::string tempPath;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A short name of its own: the target's name may already be as long as the file system allows.
        tempPath = DirectoryPart(path) + ".kestrovan-" + RandomSuffix() + ".tmp";
        TextFileWriter writer(tempPath, TextFileWriter::Mode::CreateNew);
        if (writer.AlreadyExisted()) {
            continue;
        }
        for (const auto& line : lines) {
            writer.WriteLine(line);
        }
        const bool written = writer.Close();
        if (!written) {
            RemoveFileQuietly(tempPath);
            return false;
        }
        std::error_code ec;
        if (g_failRenames) {
            ec = std::make_error_code(std::errc::io_error);
        } else {
            std::filesystem::rename(std::filesystem::u8path(tempPath), std::filesystem::u8path(path), ec);
        }
        if (ec) {
            RemoveFileQuietly(tempPath);
            return false;
        }
        return true;
    }
    return false;
}

} // namespace kestrovan
