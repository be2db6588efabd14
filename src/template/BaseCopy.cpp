#include "template/BaseCopy.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/FloatMath.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

namespace kestrovan {

namespace {

// Whether every moved coordinate keeps a finite value that the four-decimal text can show. Each moved
// coordinate is a sum of products of X and Y, every step rounded, so it grows or shrinks steadily with X and
// with Y: the corners of the box decide for every position inside it, with or without a turn.
bool MotionStaysInRange(const MapBounds& box, const BaseMotion& motion)
{
    if (!box.any) {
        return true;
    }
    // The box holds the float positions exactly, so each corner is a float again.
    for (const double x : {box.minX, box.maxX}) {
        for (const double y : {box.minY, box.maxY}) {
            float movedX = 0.0f;
            float movedY = 0.0f;
            motion.MovePosition(static_cast<float>(x), static_cast<float>(y), movedX, movedY);
            if (!IsPrintable(movedX) || !IsPrintable(movedY)) {
                return false;
            }
        }
    }
    return true;
}

BaseCopyResult CannotReadResult(const ParsedTemplate& parsed)
{
    BaseCopyResult result;
    result.status = BaseCopyResult::Status::CannotRead;
    result.outcome = Outcome::Failed(status::kCannotReadTemplate, parsed.FailureReason());
    return result;
}

// Writes one copy, its header and its body. suffix is what unique names end in, or empty. Returns empty text, or the
// line that says why the template could not be read again as it was.
std::string WriteOneCopy(TextFileWriter& writer, const ParsedTemplate& parsed, const BaseMotion& motion,
                         HeightMode heights, const std::string& suffix, const std::vector<std::string>& keptNames)
{
    CopyStyle style;
    style.heights = heights;
    style.nameSuffix = suffix;
    style.keptNames = keptNames;
    writer.WriteLine(std::string());
    // The same column either way; a chosen anchor takes the place of the box's centre.
    writer.WriteLine((motion.anchored ? "// the anchor is            " : "// the original center is   ") +
                     FormatCoordinatePair(motion.centerX, motion.centerY));
    writer.WriteLine("// the calculated offset is " + FormatCoordinatePair(motion.offsetX, motion.offsetY));
    writer.WriteLine("// the new base center is   " + FormatCoordinatePair(motion.newCenterX, motion.newCenterY));
    if (!motion.rotation.IsNone()) {
        writer.WriteLine("// the rotation is          " + FormatCoordinate(ToFloat(motion.rotation.degrees)) +
                         " deg clockwise");
    }
    if (!style.nameSuffix.empty()) {
        const std::vector<std::string> kept = parsed.Names().NamesMarked(parsed.Names().Marked(keptNames));
        std::string butFor;
        for (const std::string& name : kept) {
            butFor += (butFor.empty() ? ", but for " : ", ") + name;
        }
        writer.WriteLine("// the names end in         " + style.nameSuffix + butFor);
    }
    writer.WriteLine(std::string());
    return parsed.WriteCopy(motion, style, [&writer](std::string_view piece) { writer.WriteEndedLines(piece); });
}

// Writes the copies for the motions, one after another, into the next free numbered file, making the output
// folder first when it is missing. Unique names end in the file's number, and with more than one copy in the
// number of the copy as well. Nothing is written when any copy would leave the range.
BaseCopyResult WriteCopiesFrom(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                               const std::vector<BaseMotion>& motions, std::int32_t& outputFileNumber,
                               const FileSystem& files)
{
    BaseCopyResult result;
    result.copies = motions.size();
    if (!motions.empty()) {
        result.newCenterX = motions.front().newCenterX;
        result.newCenterY = motions.front().newCenterY;
        result.offsetX = motions.front().offsetX;
        result.offsetY = motions.front().offsetY;
        result.rotated = !motions.front().rotation.IsNone();
    }
    for (const BaseMotion& motion : motions) {
        if (!std::isfinite(motion.newCenterX) || !std::isfinite(motion.newCenterY) ||
            !MotionStaysInRange(parsed.Box(), motion)) {
            result.status = BaseCopyResult::Status::OutOfRange;
            result.outcome = Outcome::Failed(status::kCenterOutOfRange);
            return result;
        }
    }

    // A configured folder that is not there yet is made now, when the first file goes into it.
    const std::string folderError = PrepareFolder(request.outputDirectory);
    if (!folderError.empty()) {
        result.status = BaseCopyResult::Status::CannotCreate;
        result.path = request.outputDirectory;
        result.outcome = Outcome::Failed(folderError);
        return result;
    }

    const OutputName name = SplitOutputName(request.templatePath);
    const std::int32_t numberBefore = outputFileNumber;
    const bool renaming = request.uniqueNames && !parsed.Names().empty();
    const auto cannotCreate = [&result](int error) {
        result.status = BaseCopyResult::Status::CannotCreate;
        result.outcome =
            Outcome::Failed(status::kCannotCreateFile + result.path, CreateFailureReason(result.path, false, error));
        return result;
    };
    // The copy is written aside and given the next free number only once it is whole and on the disk; the number
    // moves on past every name that is taken, and an existing file is never opened for writing.
    std::unique_ptr<NewFile> copy;
    bool first = true;
    for (;;) {
        if (outputFileNumber == std::numeric_limits<std::int32_t>::max()) {
            result.status = BaseCopyResult::Status::CannotCreate;
            result.path = OutputFilePath(request.outputDirectory, name, outputFileNumber);
            result.outcome = Outcome::Failed(status::kCannotCreateFile + result.path);
            return result;
        }
        if (first) {
            outputFileNumber = outputFileNumber == 0 ? FirstOutputNumber(name) : outputFileNumber + 1;
            first = false;
        } else {
            ++outputFileNumber;
        }
        result.path = OutputFilePath(request.outputDirectory, name, outputFileNumber);
        if (PathExists(result.path)) {
            continue;
        }
        // Only unique names make a copy's bytes depend on its number: then a name taken meanwhile means another
        // copy; otherwise the one written goes under the next free name.
        if (!copy || renaming) {
            copy.reset();
            copy = std::make_unique<NewFile>(request.outputDirectory, files);
            if (!copy->IsOk()) {
                return cannotCreate(copy->Error());
            }
            const std::string suffix = "_" + PadNumberText(IntToText(outputFileNumber), std::string());
            std::string readFailure;
            for (std::size_t i = 0; i < motions.size() && readFailure.empty(); ++i) {
                const std::string copySuffix = motions.size() == 1 ? suffix : suffix + "_" + std::to_string(i + 1);
                readFailure = WriteOneCopy(copy->Writer(), parsed, motions[i], request.heights,
                                           renaming ? copySuffix : std::string(), request.keptNames);
            }
            if (!readFailure.empty()) {
                // The template is not the one that was read: what was written of the copy goes, and so does its
                // number.
                copy.reset();
                outputFileNumber = numberBefore;
                result.status = BaseCopyResult::Status::CannotRead;
                result.outcome = Outcome::Failed(status::kCannotReadTemplate, readFailure);
                return result;
            }
            // Ours and incomplete or not on the disk: it goes, so that no partial copy is left behind.
            if (!copy->Close()) {
                return cannotCreate(copy->Error());
            }
        }
        switch (copy->GiveName(result.path)) {
        case NewNameOutcome::Named:
            result.status = BaseCopyResult::Status::Created;
            result.outcome = Outcome::Done(status::kFileCreated + result.path);
            return result;
        case NewNameOutcome::Taken:
            continue; // made meanwhile, by another run
        case NewNameOutcome::Failed:
            break;
        }
        const int error = copy->Error();
        copy.reset();
        return cannotCreate(error);
    }
}

} // namespace

MapPoint CopyPivot(const BaseCopyRequest& request, float centerX, float centerY)
{
    return request.anchor ? *request.anchor : MapPoint{static_cast<double>(centerX), static_cast<double>(centerY)};
}

BaseMotion MotionFor(const BaseCopyRequest& request, float centerX, float centerY)
{
    const MapPoint pivot = CopyPivot(request, centerX, centerY);
    BaseMotion motion;
    // Rounded to float as the template's positions are. (Not to float and back to double in one expression: GCC 12's
    // vectoriser drops such a pair of conversions at -O2.)
    motion.centerX = ToFloat(pivot.x);
    motion.centerY = ToFloat(pivot.y);
    motion.anchored = request.anchor.has_value();
    motion.newCenterX = ToFloat(request.newCenter.x);
    motion.newCenterY = ToFloat(request.newCenter.y);
    motion.offsetX = ToFloat(static_cast<double>(motion.newCenterX) - static_cast<double>(motion.centerX));
    motion.offsetY = ToFloat(static_cast<double>(motion.newCenterY) - static_cast<double>(motion.centerY));
    motion.rotation = MakeRotation(request.rotation);
    return motion;
}

OutputName SplitOutputName(const std::string& templatePath)
{
    const std::string name = FileNamePart(templatePath);
    const auto dot = name.find('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    OutputName result;
    result.extension = dot == std::string::npos ? name : name.substr(dot + 1);
    // The number part is the base's last three characters. Names are UTF-8, so a character may take several
    // bytes; cutting inside one would leave half a character in the output name.
    std::size_t cut = base.size();
    int characters = 0;
    while (cut > 0 && characters < 3) {
        --cut;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0u) == 0x80u) {
            --cut;
        }
        ++characters;
    }
    if (characters < 3) {
        // No number part to replace: the whole base is the head.
        result.head = base;
    } else {
        result.head = base.substr(0, cut);
        result.numberText = base.substr(cut);
    }
    return result;
}

std::int32_t FirstOutputNumber(const OutputName& name)
{
    const std::int32_t parsed = ReadInteger(name.numberText);
    return parsed == std::numeric_limits<std::int32_t>::max() ? parsed : parsed + 1;
}

std::string OutputFilePath(const std::string& outputDirectory, const OutputName& name, std::int32_t number)
{
    return outputDirectory + name.head + PadNumberText(IntToText(number), std::string()) + "." + name.extension;
}

BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                             std::int32_t& outputFileNumber, const FileSystem& files)
{
    if (!parsed.Readable()) {
        return CannotReadResult(parsed);
    }
    return WriteCopiesFrom(request, parsed, {MotionFor(request, parsed.CenterX(), parsed.CenterY())}, outputFileNumber,
                           files);
}

BaseCopyResult WriteBaseCopiesAtPoints(const BaseCopyRequest& request, const std::vector<MapPoint>& points,
                                       const ParsedTemplate& parsed, std::int32_t& outputFileNumber,
                                       const FileSystem& files)
{
    if (!parsed.Readable()) {
        return CannotReadResult(parsed);
    }
    // Each copy is the one Generate writes with the point as its centre.
    std::vector<BaseMotion> motions;
    motions.reserve(points.size());
    BaseCopyRequest atPoint = request;
    for (const MapPoint& point : points) {
        atPoint.newCenter = point;
        motions.push_back(MotionFor(atPoint, parsed.CenterX(), parsed.CenterY()));
    }
    return WriteCopiesFrom(request, parsed, motions, outputFileNumber, files);
}

} // namespace kestrovan
