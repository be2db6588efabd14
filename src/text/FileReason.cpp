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

// Windows opens a device for these names in any folder, with any extension: CON, NUL, COM1, lpt2.txt, ...
bool IsDeviceName(const std::string& path)
{
#ifdef _WIN32
    std::string stem = fs::u8path(path).filename().u8string();
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
        return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
#else
    (void)path;
    return false;
#endif
}

} // namespace

std::string ReadFailureReason(const std::string& path)
{
    if (IsDeviceName(path)) {
        return path + ": is a device, not a file";
    }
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
    if (IsDeviceName(path)) {
        return path + ": is a device, not a file";
    }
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
    // A missing folder is made on the way, so what stops it is the nearest folder that is there, or a file in its
    // place.
    fs::path existing = fs::u8path(folder.empty() ? std::string(".") : folder);
    while (!fs::exists(fs::status(existing, error)) && existing.has_relative_path() && existing.has_parent_path() &&
           existing.parent_path() != existing) {
        existing = existing.parent_path();
    }
    const fs::file_status existingStatus = fs::status(existing, error);
    if (fs::exists(existingStatus) && !fs::is_directory(existingStatus)) {
        return existing.u8string() + ": is a file, not a folder";
    }
    if (!fs::exists(existingStatus)) {
        return folder + ": no such folder";
    }
    if (!MayWriteInto(existing)) {
        return (existing == fs::u8path(folder) ? folder : existing.u8string()) + ": permission denied";
    }
    return path + ": cannot be written";
}

} // namespace kestrovan
