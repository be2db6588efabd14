#include "points/PointsFile.h"

#include "text/AnyLineEnd.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName)
{
    return outputDirectory + pointsFileName;
}

PointsFileResult WritePointsFile(const std::string& path, const TextLines& lines, const FileSystem& files)
{
    PointsFileResult result;
    // The output folder is made when the first file goes into it.
    const std::string folderError = PrepareFolder(DirectoryPart(path));
    if (!folderError.empty()) {
        result.statusLine = folderError;
        result.reasonLine = CreateFailureReason(path, true);
        return result;
    }
    int error = 0;
    result.written = WriteLinesAtomically(path, lines, files, &error);
    result.statusLine = (result.written ? status::kFileCreated : status::kCannotCreateFile) + path;
    if (!result.written) {
        result.reasonLine = CreateFailureReason(path, true, error);
    }
    return result;
}

bool ReadPointLine(std::string_view line, MapPoint& point)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    return IsWholeNumber(TrimWhiteSpace(line.substr(0, comma)), point.x) &&
           IsWholeNumber(TrimWhiteSpace(line.substr(comma + 1)), point.y);
}

PointsFileReading ReadPointsFile(const std::string& path)
{
    PointsFileReading reading;
    std::string bytes;
    const FileReadOutcome outcome = ReadWholeFile(path, bytes);
    if (outcome != FileReadOutcome::Read) {
        reading.errorLine = std::string(status::kCannotReadPointsFile) + path;
        // A FIFO, a folder or a file the user may not read says so.
        reading.reasonLine = outcome == FileReadOutcome::Missing ? path + ": no such file" : ReadFailureReason(path);
        if (reading.reasonLine.empty()) {
            reading.reasonLine = path + ": cannot be read";
        }
        return reading;
    }
    std::size_t lineNumber = 0;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const AnyLineEnd end = FindAnyLineEnd(bytes, begin);
        const std::string_view line = std::string_view(bytes).substr(begin, end.textEnd - begin);
        begin = end.next;
        ++lineNumber;
        if (TrimWhiteSpace(line).empty()) {
            continue;
        }
        MapPoint point;
        if (!ReadPointLine(line, point)) {
            reading.points.clear();
            reading.errorLine = "Error: not a point on line " + std::to_string(lineNumber) + " of " + path + ".";
            return reading;
        }
        reading.points.push_back(point);
    }
    if (reading.points.empty()) {
        reading.errorLine = "Error: no points in " + path + ".";
        return reading;
    }
    reading.ok = true;
    return reading;
}

} // namespace kestrovan
