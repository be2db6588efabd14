#include "text/FileReason.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/FileOps.h"

namespace kestrovan {

namespace fs = std::filesystem;

namespace {

bool MayWriteInto(const fs::path& folder)
{
#ifdef _WIN32
    return _waccess(folder.c_str(), 2) == 0;
#else
    return access(folder.c_str(), W_OK) == 0;
#endif
}

bool Opens(const fs::path& file)
{
#ifdef _WIN32
    FILE* stream = _wfopen(file.c_str(), L"rb");
#else
    FILE* stream = std::fopen(file.c_str(), "rb");
#endif
    if (stream == nullptr) {
        return false;
    }
    std::fclose(stream);
    return true;
}

} // namespace

std::string ReadFailureReason(const std::string& path)
{
    const fs::path file = fs::u8path(path);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (path.empty() || !fs::exists(status)) {
        return path + ": no such file";
    }
    if (fs::is_directory(status)) {
        return path + ": is a folder";
    }
    if (!Opens(file)) {
        return path + ": permission denied";
    }
    const auto size = fs::file_size(file, error);
    if (!error && size == 0) {
        return path + ": is empty";
    }
    return std::string();
}

std::string CreateFailureReason(const std::string& path, bool mayReplace)
{
    const fs::path file = fs::u8path(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (fs::is_directory(status)) {
        return path + ": is a folder";
    }
    if (fs::exists(status)) {
        if (!mayReplace) {
            return path + ": already exists";
        }
        return MayWriteInto(file) ? path + ": cannot be written" : path + ": permission denied";
    }
    std::string folder = DirectoryPart(path);
    if (folder.size() > 1) {
        folder.pop_back(); // the final separator
    }
    const fs::path folderPath = fs::u8path(folder.empty() ? std::string(".") : folder);
    if (!fs::is_directory(folderPath, error)) {
        return folder + ": no such folder";
    }
    if (!MayWriteInto(folderPath)) {
        return folder + ": permission denied";
    }
    return path + ": cannot be written";
}

} // namespace kestrovan
