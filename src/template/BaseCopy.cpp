#include "template/BaseCopy.h"

#include <cmath>
#include <limits>

#include "template/CoordinateText.h"
#include "text/FileOps.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"
#include "text/TextFileWriter.h"

namespace kestrovan {

namespace {

float ToFloat(double value)
{
    return static_cast<float>(value);
}

bool Printable(float value)
{
    return std::isfinite(value) && std::fabs(value) < 2147483648.0f;
}

// Whether every moved coordinate keeps a finite value that the four-decimal text can show.
bool ShiftStaysInRange(const std::vector<TemplateLine>& lines, float dx, float dy)
{
    for (const auto& record : lines) {
        if (!record.hasPosition) {
            continue;
        }
        if (!Printable(ToFloat(static_cast<double>(record.x) + dx)) ||
            !Printable(ToFloat(static_cast<double>(record.y) + dy))) {
            return false;
        }
    }
    return true;
}

bool WriteCopy(TextFileWriter& writer, const BaseCopyResult& result, const std::vector<TemplateLine>& lines,
               float centerX, float centerY)
{
    writer.WriteLine(std::string());
    writer.WriteLine("// the original center is   " + FormatCoordinatePair(centerX, centerY));
    writer.WriteLine("// the calculated offset is " + FormatCoordinatePair(result.offsetX, result.offsetY));
    writer.WriteLine("// the new base center is   " + FormatCoordinatePair(result.newCenterX, result.newCenterY));
    writer.WriteLine(std::string());

    // Lines are gathered into large blocks, each line already ended, so that a million lines take few writes.
    constexpr std::size_t kBlockSize = 1 << 20;
    std::string block;
    block.reserve(kBlockSize + 4096);
    for (const auto& record : lines) {
        AppendShiftedLine(block, record, result.offsetX, result.offsetY);
        block += "\r\n";
        if (!record.hasPosition && record.prefix == "};") {
            block += "\r\n";
        }
        if (block.size() >= kBlockSize) {
            writer.WriteEndedLines(block);
            block.clear();
        }
    }
    writer.WriteEndedLines(block);
    return writer.Close();
}

} // namespace

OutputName SplitOutputName(const std::string& templatePath)
{
    const auto separator = FindLastSeparator(templatePath);
    const std::string name = separator == std::string::npos ? templatePath : templatePath.substr(separator + 1);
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

    BaseCopyResult result;
    result.newCenterX = request.typedX;
    result.newCenterY = ToFloat(kNorthToSouthOrigin - static_cast<double>(request.typedNorthToSouth));
    result.offsetX = ToFloat(static_cast<double>(result.newCenterX) - static_cast<double>(request.centerX));
    result.offsetY = ToFloat(static_cast<double>(result.newCenterY) - static_cast<double>(request.centerY));

    if (!std::isfinite(result.newCenterX) || !std::isfinite(result.newCenterY) ||
        !ShiftStaysInRange(lines, result.offsetX, result.offsetY)) {
        result.status = BaseCopyResult::Status::OutOfRange;
        result.statusLine = status::kCenterOutOfRange;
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
        if (!WriteCopy(writer, result, lines, request.centerX, request.centerY)) {
            RemoveFileQuietly(result.path);
            result.status = BaseCopyResult::Status::CannotCreate;
            result.statusLine = status::kCannotCreateFile + result.path;
            return result;
        }
        result.status = BaseCopyResult::Status::Created;
        result.statusLine = status::kFileCreated + result.path;
        return result;
    }
}

} // namespace kestrovan
