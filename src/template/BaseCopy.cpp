#include "template/BaseCopy.h"

#include <cmath>
#include <functional>
#include <limits>

#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateLoader.h"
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

// Hands every meaningful line of the template, with its spans, to the visitor in file order; false when the
// template could not be read.
using LineVisitor = std::function<void(std::string_view text, const std::vector<LineSpan>& spans)>;
using RecordSource = std::function<bool(const LineVisitor&)>;
// Hands the copy's body to write in pieces, each ending at a line end; false when the template could not be read.
using PieceWriter = std::function<void(std::string_view piece)>;
using BodySource = std::function<bool(const BaseMotion& motion, const PieceWriter& write)>;

BaseCopyResult CannotReadResult()
{
    BaseCopyResult result;
    result.status = BaseCopyResult::Status::CannotRead;
    result.statusLine = status::kCannotReadTemplate;
    return result;
}

// The body of a copy from records, line by line.
BodySource BodyOfRecords(const RecordSource& records)
{
    return [records](const BaseMotion& motion, const PieceWriter& write) {
        // Lines are gathered into large blocks, each line already ended, so that a million lines take few writes.
        constexpr std::size_t kBlockSize = 1 << 20;
        std::string block;
        block.reserve(kBlockSize + 4096);
        const bool read = records([&](std::string_view text, const std::vector<LineSpan>& spans) {
            AppendMovedText(block, text, spans, motion);
            block += "\r\n";
            if (text == "};") {
                block += "\r\n";
            }
            if (block.size() >= kBlockSize) {
                write(block);
                block.clear();
            }
        });
        write(block);
        return read;
    };
}

// Writes the whole copy; the status says whether the file or the template failed.
BaseCopyResult::Status WriteCopy(TextFileWriter& writer, const BaseCopyResult& result, const BodySource& body,
                                 const BaseMotion& motion)
{
    writer.WriteLine(std::string());
    writer.WriteLine("// the original center is   " + FormatCoordinatePair(motion.centerX, motion.centerY));
    writer.WriteLine("// the calculated offset is " + FormatCoordinatePair(result.offsetX, result.offsetY));
    writer.WriteLine("// the new base center is   " + FormatCoordinatePair(result.newCenterX, result.newCenterY));
    if (!motion.rotation.IsNone()) {
        writer.WriteLine("// the rotation is          " + FormatCoordinate(ToFloat(motion.rotation.degrees)) +
                         " deg clockwise");
    }
    writer.WriteLine(std::string());

    const bool read = body(motion, [&writer](std::string_view piece) { writer.WriteEndedLines(piece); });
    if (!writer.Close()) {
        return BaseCopyResult::Status::CannotCreate;
    }
    return read ? BaseCopyResult::Status::Created : BaseCopyResult::Status::CannotRead;
}

BaseCopyResult WriteCopyFrom(const BaseCopyRequest& request, const TemplateBox& box, const BodySource& body,
                             std::int32_t& outputFileNumber)
{
    const BaseMotion motion = MotionFor(request);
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
        TextFileWriter writer(result.path, TextFileWriter::Mode::CreateNew);
        if (writer.AlreadyExisted()) {
            continue;
        }
        if (!writer.IsOk()) {
            result.status = BaseCopyResult::Status::CannotCreate;
            result.statusLine = status::kCannotCreateFile + result.path;
            return result;
        }
        result.status = WriteCopy(writer, result, body, motion);
        if (result.status == BaseCopyResult::Status::Created) {
            result.statusLine = status::kFileCreated + result.path;
            return result;
        }
        // The file is ours and incomplete: it goes, so that no partial copy is left behind.
        RemoveFileQuietly(result.path);
        result.statusLine = result.status == BaseCopyResult::Status::CannotRead
                                ? std::string(status::kCannotReadTemplate)
                                : status::kCannotCreateFile + result.path;
        return result;
    }
}

} // namespace

BaseMotion MotionFor(const BaseCopyRequest& request)
{
    BaseMotion motion;
    motion.newCenterX = request.typedX;
    motion.newCenterY = request.northToSouthOrigin.ScriptY(request.typedNorthToSouth);
    motion.offsetX = ToFloat(static_cast<double>(motion.newCenterX) - static_cast<double>(request.centerX));
    motion.offsetY = ToFloat(static_cast<double>(motion.newCenterY) - static_cast<double>(request.centerY));
    motion.rotation = MakeRotation(request.rotation);
    motion.centerX = request.centerX;
    motion.centerY = request.centerY;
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

BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, std::int32_t& outputFileNumber)
{
    static const std::vector<TemplateLine> kNoLines;
    const auto& lines = request.lines != nullptr ? *request.lines : kNoLines;
    TemplateBox box;
    for (const auto& record : lines) {
        box.Add(record.scan);
    }
    const RecordSource records = [&lines](const LineVisitor& visit) {
        for (const auto& record : lines) {
            visit(record.text, record.scan.spans);
        }
        return true;
    };
    return WriteCopyFrom(request, box, BodyOfRecords(records), outputFileNumber);
}

BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                             std::int32_t& outputFileNumber)
{
    if (!parsed.Readable()) {
        return CannotReadResult();
    }
    BaseCopyRequest fromParsed = request;
    fromParsed.lines = nullptr;
    fromParsed.centerX = parsed.CenterX();
    fromParsed.centerY = parsed.CenterY();
    // Spans that were not kept cannot be rewritten: the template is read again with them.
    const ParsedTemplate::Keep needed = NeededSpans(request);
    if (parsed.Kept() == ParsedTemplate::Keep::Nothing ||
        (parsed.Kept() == ParsedTemplate::Keep::Positions && needed == ParsedTemplate::Keep::Everything)) {
        return WriteBaseCopy(request, ParsedTemplate::Read(request.templatePath, needed), outputFileNumber);
    }
    const BodySource body = [&parsed](const BaseMotion& motion, const PieceWriter& write) {
        parsed.WriteCopy(motion, write);
        return true;
    };
    return WriteCopyFrom(fromParsed, parsed.Box(), body, outputFileNumber);
}

BaseCopyResult WriteBaseCopyOfFile(const BaseCopyRequest& request, std::int32_t& outputFileNumber)
{
    return WriteBaseCopy(request, ParsedTemplate::Read(request.templatePath, NeededSpans(request)), outputFileNumber);
}

BaseCopyResult WriteBaseCopyOfFile(const BaseCopyRequest& request, const TemplateSummary& summary,
                                   std::int32_t& outputFileNumber)
{
    if (!summary.readable) {
        return CannotReadResult();
    }
    BaseCopyRequest fromFile = request;
    fromFile.lines = nullptr;
    fromFile.centerX = summary.centerX;
    fromFile.centerY = summary.centerY;
    const RecordSource records = [&request](const LineVisitor& visit) {
        return ForEachTemplateRecord(request.templatePath,
                                     [&visit](const TemplateLine& record) { visit(record.text, record.scan.spans); });
    };
    return WriteCopyFrom(fromFile, summary.box, BodyOfRecords(records), outputFileNumber);
}

} // namespace kestrovan
