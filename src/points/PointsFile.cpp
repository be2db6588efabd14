/*
 * Writes a list of point lines to disk and reads such a file back into numbers. Writing makes the
 * folder first and then hands the lines over to be put in place atomically; either step can end it
 * with a failure that carries a reason. Reading loads the whole file, splits it at line ends and
 * parses line by line, and the first bad line rejects the file.
 */
#include "points/PointsFile.h"

#include "text/AnyLineEnd.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

#include <utility>

namespace kestrovan {

std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName)
{
    // No separator is added: "out/" and "p.txt" give "out/p.txt", but "out" gives "outp.txt".
    return outputDirectory + pointsFileName;
}

Outcome WritePointsFile(const std::string& path, const TextLines& lines, const FileSystem& files)
{
    // The output folder is made when the first file goes into it.
    const std::string folderError = PrepareFolder(DirectoryPart(path));
    if (!folderError.empty()) {
        return Outcome::Failed(folderError, CreateFailureReason(path, true));
    }
    int error = 0;
    if (!WriteLinesAtomically(path, lines, files, &error)) {
        return Outcome::Failed(status::kCannotCreateFile + path, CreateFailureReason(path, true, error));
    }
    return Outcome::Done(status::kFileCreated + path);
}

bool ReadPointLine(std::string_view line, MapPoint& point)
{
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    // Only the first comma splits, so a second one lands in the text for Y. X may already be
    // stored when Y fails; use point only after true.
    return IsWholeNumber(TrimWhiteSpace(line.substr(0, comma)), point.x) &&
           IsWholeNumber(TrimWhiteSpace(line.substr(comma + 1)), point.y);
}

PointsFileReading ReadPointsFile(const std::string& path)
{
    PointsFileReading reading;
    std::string bytes;
    const FileReadOutcome outcome = ReadWholeFile(path, bytes);
    if (outcome != FileReadOutcome::Read) {
        // A FIFO, a folder or a file the user may not read says so.
        std::string reason = outcome == FileReadOutcome::Missing ? path + ": no such file" : ReadFailureReason(path);
        // The failure always carries some reason, even when the lookup finds none.
        if (reason.empty()) {
            reason = path + ": cannot be read";
        }
        reading.outcome = Outcome::Failed(std::string(status::kCannotReadPointsFile) + path, std::move(reason));
        return reading;
    }
    std::size_t lineNumber = 0;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const AnyLineEnd end = FindAnyLineEnd(bytes, begin);
        const std::string_view line = std::string_view(bytes).substr(begin, end.textEnd - begin);
        // Moving on before the blank-line check keeps the continue below from reading the same
        // line forever.
        begin = end.next;
        ++lineNumber;
        if (TrimWhiteSpace(line).empty()) {
            continue;
        }
        MapPoint point;
        if (!ReadPointLine(line, point)) {
            // Points read before the bad line are dropped, so a failed reading never holds part of
            // a file.
            reading.points.clear();
            reading.outcome =
                Outcome::Failed("Error: not a point on line " + std::to_string(lineNumber) + " of " + path + ".");
            return reading;
        }
        reading.points.push_back(point);
    }
    if (reading.points.empty()) {
        reading.outcome = Outcome::Failed("Error: no points in " + path + ".");
        return reading;
    }
    reading.outcome = Outcome::Done();
    return reading;
}

} // namespace kestrovan
