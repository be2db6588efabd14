/*
 * Answers where the running program's file lies, putting a path set through the test hook before
 * Qt's own; setter and getter share the one static optional.
 */
#include "ui/ProgramLocation.h"

#include <QCoreApplication>
#include <QDir>

#include "ui/ControlText.h"

namespace kestrovan {

std::string ProgramLocation::ExecutablePath()
{
    if (PathForTesting().has_value()) {
        return *PathForTesting();
    }
    // Qt works out the path from the application object, so a call before it exists gives an empty
    // string.
    if (QCoreApplication::instance() == nullptr) {
        return std::string();
    }
    // Qt answers with '/' everywhere; the program's own paths use the platform's separator.
    return Utf16ToUtf8(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

void ProgramLocation::SetExecutablePathForTesting(std::optional<std::string> path)
{
    PathForTesting() = std::move(path);
}

std::optional<std::string>& ProgramLocation::PathForTesting()
{
    static std::optional<std::string> path;
    return path;
}

} // namespace kestrovan
