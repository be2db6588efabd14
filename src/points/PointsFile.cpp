#include "points/PointsFile.h"

#include "text/FileOps.h"
#include "text/StatusTexts.h"

namespace kestrovan {

std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName)
{
    return outputDirectory + pointsFileName;
}

PointsFileResult WritePointsFile(const std::string& path, const std::vector<std::string>& lines,
                                 const FileSystem& files)
{
    PointsFileResult result;
    // The output folder is made when the first file goes into it.
    const std::string folderError = PrepareFolder(DirectoryPart(path));
    if (!folderError.empty()) {
        result.statusLine = folderError;
        return result;
    }
    result.written = WriteLinesAtomically(path, lines, files);
    result.statusLine = (result.written ? status::kFileCreated : status::kCannotCreateFile) + path;
    return result;
}

} // namespace kestrovan
