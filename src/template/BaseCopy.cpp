#include "template/BaseCopy.h"

#include <cmath>
#include <functional>
#include <limits>

#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "text/FileOps.h"
#include "text/FloatMath.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

namespace kestrovan {

namespace {

// Whether every moved coordinate keeps a finite value that the four-decimal text can show. Each moved
// coordinate is a sum of products of X and Y, every step rounded, so it grows or shrinks steadily with X and
// with Y: the corners of the box decide for every position inside it, with or without a turn.
bool MotionStaysInRange(const TemplateBox& box, const BaseMotion& motion)
{
    if (!box.any) {
        return true;
    }
    for (const float x : {box.minX, box.maxX}) {
        for (const float y : {box.minY, box.maxY}) {
            float movedX = 0.0f;
            float movedY = 0.0f;
            motion.MovePosition(x, y, movedX, movedY);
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
    result.statusLine = status::kCannotReadTemplate;
    result.reasonLine = parsed.FailureReason();
    return result;
}

// Writes the whole copy; the status says whether the file or the template failed. number is the one in the
// file's name, which unique names end in.
BaseCopyResult::Status WriteCopy(TextFileWriter& writer, const BaseCopyResult& result, const ParsedTemplate& parsed,
                                 const BaseMotion& motion, const BaseCopyRequest& request, std::int32_t number)
{
    CopyStyle style;
    style.heights = request.heights;
    if (request.uniqueNames && !parsed.Names().empty()) {
        style.nameSuffix = "_" + PadNumberText(IntToText(number), std::string());
    }
    writer.WriteLine(std::string());
    writer.WriteLine("// the original center is   " + FormatCoordinatePair(motion.centerX, motion.centerY));
    writer.WriteLine("// the calculated offset is " + FormatCoordinatePair(result.offsetX, result.offsetY));
    writer.WriteLine("// the new base center is   " + FormatCoordinatePair(result.newCenterX, result.newCenterY));
    if (!motion.rotation.IsNone()) {
        writer.WriteLine("// the rotation is          " + FormatCoordinate(ToFloat(motion.rotation.degrees)) +
                         " deg clockwise");
    }
    if (!style.nameSuffix.empty()) {
        writer.WriteLine("// the names end in         " + style.nameSuffix);
    }
    writer.WriteLine(std::string());

    parsed.WriteCopy(motion, style, [&writer](std::string_view piece) { writer.WriteEndedLines(piece); });
    return writer.Close() ? BaseCopyResult::Status::Created : BaseCopyResult::Status::CannotCreate;
}

BaseCopyResult WriteCopyFrom(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                             std::int32_t& outputFileNumber, const FileSystem& files)
{
    const BaseMotion motion = MotionFor(request, parsed.CenterX(), parsed.CenterY());
    const TemplateBox& box = parsed.Box();
    BaseCopyResult result;
    result.newCenterX = motion.newCenterX;
    result.newCenterY = motion.newCenterY;
    result.offsetX = motion.offsetX;
    result.offsetY = motion.offsetY;
    result.rotated = !motion.rotation.IsNone();

    if (!std::isfinite(result.newCenterX) || !std::isfinite(result.newCenterY) || !MotionStaysInRange(box, motion)) {
        result.status = BaseCopyResult::Status::OutOfRange;
        result.statusLine = status::kCenterOutOfRange;
        return result;
    }

    // A configured folder that is not there yet is made now, when the first file goes into it.
    const std::string folderError = PrepareFolder(request.outputDirectory);
    if (!folderError.empty()) {
        result.status = BaseCopyResult::Status::CannotCreate;
        result.path = request.outputDirectory;
        result.statusLine = folderError;
        return result;
    }

    const OutputName name = SplitOutputName(request.templatePath);
    // The number moves on past every name that is taken; an existing file is never opened for writing.
    bool first = true;
    for (;;) {
        if (outputFileNumber == std::numeric_limits<std::int32_t>::max()) {
            result.status = BaseCopyResult::Status::CannotCreate;
            result.path = OutputFilePath(request.outputDirectory, name, outputFileNumber);
            result.statusLine = status::kCannotCreateFile + result.path;
            return result;
        }
        if (first) {
            outputFileNumber = outputFileNumber == 0 ? FirstOutputNumber(name) : outputFileNumber + 1;
            first = false;
        } else {
            ++outputFileNumber;
        }
        result.path = OutputFilePath(request.outputDirectory, name, outputFileNumber);
        TextFileWriter writer(result.path, TextFileWriter::Mode::CreateNew, files);
        if (writer.AlreadyExisted()) {
            continue;
        }
        if (!writer.IsOk()) {
            result.status = BaseCopyResult::Status::CannotCreate;
            result.statusLine = status::kCannotCreateFile + result.path;
            return result;
        }
        result.status = WriteCopy(writer, result, parsed, motion, request, outputFileNumber);
        if (result.status == BaseCopyResult::Status::Created) {
            result.statusLine = status::kFileCreated + result.path;
            return result;
        }
        // The file is ours and incomplete: it goes, so that no partial copy is left behind.
        RemoveFileQuietly(result.path);
        result.statusLine = status::kCannotCreateFile + result.path;
        return result;
    }
}

} // namespace

BaseMotion MotionFor(const BaseCopyRequest& request, float centerX, float centerY)
{
    BaseMotion motion;
    motion.newCenterX = request.typedX;
    motion.newCenterY = request.northToSouthOrigin.ScriptY(request.typedNorthToSouth);
    motion.offsetX = ToFloat(static_cast<double>(motion.newCenterX) - static_cast<double>(centerX));
    motion.offsetY = ToFloat(static_cast<double>(motion.newCenterY) - static_cast<double>(centerY));
    motion.rotation = MakeRotation(request.rotation);
    motion.centerX = centerX;
    motion.centerY = centerY;
    return motion;
}

ParsedTemplate::Keep NeededSpans(const BaseCopyRequest& request)
{
    return MakeRotation(request.rotation).IsNone() ? ParsedTemplate::Keep::Positions : ParsedTemplate::Keep::Everything;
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
    // Spans that were not kept cannot be rewritten: the template is read again with them.
    const ParsedTemplate::Keep needed = NeededSpans(request);
    if (parsed.Kept() == ParsedTemplate::Keep::Nothing ||
        (parsed.Kept() == ParsedTemplate::Keep::Positions && needed == ParsedTemplate::Keep::Everything)) {
        return WriteBaseCopy(request, ParsedTemplate::Read(request.templatePath, needed), outputFileNumber, files);
    }
    return WriteCopyFrom(request, parsed, outputFileNumber, files);
}

} // namespace kestrovan
