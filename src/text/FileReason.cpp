#include "text/FileReason.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/FileOps.h"
#include "text/RegularFile.h"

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

// Longer chains of links are taken for a loop, as the system itself does.
constexpr int kMaxLinkHops = 40;

// For a symlink: the line that says why it leads nowhere, naming it as shown, or empty text when it leads to
// something (or is no symlink).
std::string BrokenLinkReason(const fs::path& link, const std::string& shown)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(link, error))) {
        return std::string();
    }
    (void)fs::status(link, error);
    if (!error) {
        return std::string();
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return shown + ": too many levels of symbolic links";
    }
    // Followed by hand, to name the end that is missing, or to find the loop where the system names no cause.
    fs::path at = link;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code hopError;
        const fs::file_status status = fs::symlink_status(at, hopError);
        if (!fs::is_symlink(status)) {
            return fs::exists(status)
                       ? std::string()
                       : shown + ": points to " + at.lexically_normal().u8string() + ", which does not exist";
        }
        const fs::path next = fs::read_symlink(at, hopError);
        if (hopError) {
            return std::string();
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return shown + ": too many levels of symbolic links";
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

// The folder without its final separator (a root keeps it); the text for none when it is empty.
std::string WithoutFinalSeparator(std::string folder, const std::string& none)
{
    if (folder.empty()) {
        return none;
    }
    if (folder.size() > 1) {
        folder.pop_back(); // the final separator
    }
    return folder;
}

} // namespace

std::string ReadFailureReason(const std::string& path)
{
    if (IsDeviceName(path)) {
        return path + ": is a device, not a file";
    }
    RegularFile file;
    switch (path.empty() ? FileOpenOutcome::Missing : file.Open(path)) {
    case FileOpenOutcome::Opened:
        return file.Size() == 0 ? path + ": is empty" : std::string();
    case FileOpenOutcome::Missing:
        return path + ": no such file";
    case FileOpenOutcome::Folder:
        return path + ": is a folder";
    case FileOpenOutcome::NotRegular:
        return path + ": is not a regular file";
    case FileOpenOutcome::Denied:
        break;
    case FileOpenOutcome::Failed: {
        std::string broken = BrokenLinkReason(fs::u8path(path), path);
        if (!broken.empty()) {
            return broken;
        }
        break;
    }
    }
    return path + ": permission denied";
}

std::string CreateFailureReason(const std::string& path, bool mayReplace, int error)
{
    if (IsDeviceName(path)) {
        return path + ": is a device, not a file";
    }
    if (error == ENOSPC) {
        return path + ": no space left on the disk";
    }
    const fs::path file = fs::u8path(path);
    std::string brokenLink = BrokenLinkReason(file, path);
    if (!brokenLink.empty()) {
        return brokenLink;
    }
    std::error_code statusError;
    const fs::file_status status = fs::symlink_status(file, statusError);
    if (fs::is_directory(status)) {
        return path + ": is a folder";
    }
    if (fs::exists(status)) {
        if (!mayReplace) {
            return path + ": already exists";
        }
        if (!MayWriteInto(file)) {
            return path + ": permission denied";
        }
        // The replacement is written beside the file, a symlink followed, and renamed over it: that folder must
        // take new files.
        std::error_code realError;
        const fs::path real = fs::canonical(file, realError);
        const fs::path folder = realError ? file.parent_path() : real.parent_path();
        const fs::path shownFolder = folder.empty() ? fs::path(".") : folder;
        if (!MayWriteInto(shownFolder)) {
            return (realError || !fs::is_symlink(status) ? WithoutFinalSeparator(DirectoryPart(path), ".")
                                                         : shownFolder.u8string()) +
                   ": permission denied";
        }
        return path + ": cannot be written";
    }
    std::string folder = WithoutFinalSeparator(DirectoryPart(path), std::string());
    // A missing folder is made on the way, so what stops it is the nearest folder that is there, or a file in its
    // place, or a symlink on the way that leads nowhere.
    fs::path existing = fs::u8path(folder.empty() ? std::string(".") : folder);
    const auto shown = [&](const fs::path& at) { return at == fs::u8path(folder) ? folder : at.u8string(); };
    for (;;) {
        std::string broken = BrokenLinkReason(existing, shown(existing));
        if (!broken.empty()) {
            return broken;
        }
        if (fs::exists(fs::status(existing, statusError)) || !existing.has_relative_path() ||
            !existing.has_parent_path() || existing.parent_path() == existing) {
            break;
        }
        existing = existing.parent_path();
    }
    const fs::file_status existingStatus = fs::status(existing, statusError);
    if (fs::exists(existingStatus) && !fs::is_directory(existingStatus)) {
        return existing.u8string() + ": is a file, not a folder";
    }
    if (!fs::exists(existingStatus)) {
        return folder + ": no such folder";
    }
    if (!MayWriteInto(existing)) {
        return shown(existing) + ": permission denied";
    }
    return path + ": cannot be written";
}

} // namespace kestrovan
