#include "points/PointsFile.h"

#include "text/FileOps.h"
#include "text/StatusTexts.h"

namespace kestrovan {

std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName)
{
    return outputDirectory + pointsFileName;
}

PointsFileResult WritePointsFile(const std::string& path, const std::vector<std::string>& lines)
{
    PointsFileResult result;
    result.written = WriteLinesAtomically(path, lines);
    result.statusLine = (result.written ? status::kFileCreated : status::kCannotCreateFile) + path;
    return result;
}

} // namespace kestrovan
