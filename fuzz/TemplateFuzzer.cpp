// Template loading and the shifted copy on arbitrary bytes. Shifted by zero, the copy must keep every plain
// line byte for byte and rewrite only the numbers between each position's prefix and suffix. The copy streamed
// from the file must be the copy made from the loaded records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CoordinateTextCheck.h"
#include "FuzzCheck.h"
#include "FuzzScratchDir.h"
#include "ReferenceLines.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/TemplateLoader.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;

namespace {

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The middle of a rewritten position: " X , Y" with both numbers in the four-decimal form, close to the record's.
void CheckRewrittenPosition(std::string_view middle, const TemplateLine& record)
{
    FUZZ_CHECK(StartsWith(middle, " "));
    middle.remove_prefix(1);
    const std::size_t joint = middle.find(" , ");
    FUZZ_CHECK(joint != std::string_view::npos);
    const std::string_view x = middle.substr(0, joint);
    const std::string_view y = middle.substr(joint + 3);
    FUZZ_CHECK(IsFourDecimalText(x));
    FUZZ_CHECK(IsFourDecimalText(y));
    FUZZ_CHECK(ReadsBackClose(x, record.x));
    FUZZ_CHECK(ReadsBackClose(y, record.y));
}

bool SameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A moved copy written from the file in two passes must be the copy written from the loaded records.
void CheckStreamedCopy(const LoadedTemplate& loaded, const std::string& templatePath,
                       const std::filesystem::path& recordsDir, const std::filesystem::path& streamedDir)
{
    std::filesystem::create_directory(recordsDir);
    std::filesystem::create_directory(streamedDir);
    BaseCopyRequest request;
    request.lines = &loaded.lines;
    request.centerX = loaded.centerX;
    request.centerY = loaded.centerY;
    request.typedX = 1234.5f;
    request.typedNorthToSouth = 678.25f;
    request.templatePath = templatePath;
    request.outputDirectory = (recordsDir / "").u8string();
    std::int32_t recordsNumber = 0;
    const BaseCopyResult fromRecords = WriteBaseCopy(request, recordsNumber);
    request.outputDirectory = (streamedDir / "").u8string();
    std::int32_t streamedNumber = 0;
    const BaseCopyResult streamed = WriteBaseCopyOfFile(request, streamedNumber);
    if (!loaded.readable) {
        FUZZ_CHECK(streamed.status == BaseCopyResult::Status::CannotRead);
        FUZZ_CHECK(std::filesystem::is_empty(streamedDir));
    } else {
        FUZZ_CHECK(streamed.status == fromRecords.status);
        FUZZ_CHECK(streamedNumber == recordsNumber);
        FUZZ_CHECK(SameFloat(streamed.offsetX, fromRecords.offsetX) &&
                   SameFloat(streamed.offsetY, fromRecords.offsetY));
        if (fromRecords.status == BaseCopyResult::Status::Created) {
            FUZZ_CHECK(ReadFileBytes(streamed.path) == ReadFileBytes(fromRecords.path));
        } else {
            FUZZ_CHECK(std::filesystem::is_empty(streamedDir));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(recordsDir, ec);
    std::filesystem::remove_all(streamedDir, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzScratchDir& dir = FuzzScratchDir::Get();
    dir.Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string templatePath = dir.Write("fuzz007.sqf", bytes);
    const std::filesystem::path outputDir = dir.Path() / "out";
    std::filesystem::create_directory(outputDir);

    const LoadedTemplate loaded = LoadTemplateFile(templatePath);
    FUZZ_CHECK(loaded.readable == !bytes.empty());
    const std::vector<ReferenceLine> lines = MeaningfulLines(bytes);
    FUZZ_CHECK(loaded.lines.size() == lines.size());

    bool allPrintable = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TemplateLine& record = loaded.lines[i];
        const std::string& line = lines[i].text;
        if (!record.hasPosition) {
            FUZZ_CHECK(record.prefix == line);
            FUZZ_CHECK(record.suffix.empty());
            continue;
        }
        // The position's text lies between the "[" that ends the prefix and the suffix.
        FUZZ_CHECK(EndsWith(record.prefix, "["));
        FUZZ_CHECK(record.prefix.size() + record.suffix.size() < line.size());
        FUZZ_CHECK(StartsWith(line, record.prefix));
        FUZZ_CHECK(EndsWith(line, record.suffix));
        allPrintable = allPrintable && IsPrintable(record.x) && IsPrintable(record.y);
    }

    // The one-pass summary and the streaming copy, which never hold the records, agree with the records.
    const TemplateSummary summary = ScanTemplateFile(templatePath);
    FUZZ_CHECK(summary.readable == loaded.readable);
    FUZZ_CHECK(summary.records == loaded.lines.size());
    FUZZ_CHECK(SameFloat(summary.centerX, loaded.centerX) && SameFloat(summary.centerY, loaded.centerY));
    CheckStreamedCopy(loaded, templatePath, dir.Path() / "records", dir.Path() / "streamed");

    // New centre (0, 15350) over a claimed old centre of the same place: the offset is exactly zero.
    BaseCopyRequest request;
    request.lines = &loaded.lines;
    request.centerX = 0.0f;
    request.centerY = static_cast<float>(kNorthToSouthOrigin);
    request.templatePath = templatePath;
    request.outputDirectory = (outputDir / "").u8string();
    std::int32_t number = 0;
    const BaseCopyResult result = WriteBaseCopy(request, number);
    FUZZ_CHECK(result.offsetX == 0.0f && result.offsetY == 0.0f);

    if (!allPrintable) {
        FUZZ_CHECK(result.status == BaseCopyResult::Status::OutOfRange);
        FUZZ_CHECK(std::filesystem::is_empty(outputDir));
        return 0;
    }
    FUZZ_CHECK(result.status == BaseCopyResult::Status::Created);
    FUZZ_CHECK(result.path == (outputDir / "fuzz008.sqf").u8string());
    FUZZ_CHECK(number == 8);

    const std::string output = ReadFileBytes(result.path);
    const std::string header = "\r\n"
                               "// the original center is   0.0000 , 15350.0000\r\n"
                               "// the calculated offset is 0.0000 , 0.0000\r\n"
                               "// the new base center is   0.0000 , 15350.0000\r\n"
                               "\r\n";
    FUZZ_CHECK(StartsWith(output, header));
    std::size_t at = header.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines hold no LF, so the first CR LF ends the written line.
        const std::size_t end = output.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        const std::string_view written = std::string_view(output).substr(at, end - at);
        at = end + 2;
        const TemplateLine& record = loaded.lines[i];
        if (!record.hasPosition) {
            FUZZ_CHECK(written == lines[i].text);
            if (written == "};") {
                FUZZ_CHECK(output.compare(at, 2, "\r\n") == 0);
                at += 2;
            }
            continue;
        }
        FUZZ_CHECK(StartsWith(written, record.prefix));
        FUZZ_CHECK(EndsWith(written, record.suffix));
        FUZZ_CHECK(written.size() > record.prefix.size() + record.suffix.size());
        CheckRewrittenPosition(
            written.substr(record.prefix.size(), written.size() - record.prefix.size() - record.suffix.size()), record);
    }
    FUZZ_CHECK(at == output.size());
    FUZZ_CHECK(dir.Count() == 2); // the template and the output directory, nothing left over
    return 0;
}
