#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "ReferenceScanner.h"
#include "ReferenceTemplate.h"
#include "ReportTexts.h"
#include "SameText.h"
#include "TempDir.h"
#include "template/BaseCopy.h"
#include "template/LineScanner.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/NumberText.h"

using namespace kestrovan;
using namespace kestrovan::reference;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::SameText;
using kestrovan::testing::TempDir;
using kestrovan::testing::Texts;

namespace {

/**
 * Random script text built from the pieces that make the line scanner take one way or another, all of them
 * read the same by the reference reading: no code in strings that could move or turn, no position at 0 , 0,
 * no block comment and no variable given an array.
 */
class ScriptMaker
{
public:
    // inRange keeps every number within what a copy can move.
    explicit ScriptMaker(unsigned seed, bool inRange = false) : m_random(seed), m_inRange(inRange) {}

    std::string Number()
    {
        // The last few are out of the copy's range; a template with one of them is refused.
        static const char* const kOdd[] = {"1d2",
                                           "2.5e3",
                                           "-.5",
                                           "+7",
                                           "5.",
                                           ".25",
                                           "1e",
                                           "12abc",
                                           "-0",
                                           "00012.50",
                                           "0.1234567890123456",
                                           "_x",
                                           "(_p select 0)",
                                           "",
                                           "1.2.3",
                                           "\"4\"",
                                           "- 3",
                                           "3.4e39",
                                           "1234567890123456789",
                                           "2147483648"};
        switch (Pick(4)) {
        case 0:
            return kOdd[Pick(std::size(kOdd) - (m_inRange ? 3 : 0))];
        case 1:
            return std::to_string(Pick(100000)) + "." + std::to_string(Pick(1000));
        case 2:
            return "-" + std::to_string(Pick(5000)) + "." + std::to_string(Pick(100));
        default:
            return std::to_string(Pick(40000));
        }
    }

    std::string Blank() { return Pick(4) == 0 ? std::string(Pick(3), Pick(2) == 0 ? ' ' : '\t') : " "; }

    std::string Position(int depth = 0)
    {
        // X is never 0, so the position is never a placeholder.
        std::string x = Number();
        double value = 1.0;
        if (IsWholeNumber(x, value) && value == 0.0) {
            x = "7";
        }
        std::string text = "[" + Blank() + x + Blank() + "," + Blank() + Number();
        const std::size_t more = Pick(4);
        for (std::size_t i = 0; i < more; ++i) {
            text += "," + Blank() + Element(depth + 1);
        }
        return text + (Pick(15) == 0 ? "" : "]");
    }

    std::string Element(int depth)
    {
        // Commands named inside an argument array, bare or in strings, count even when the array is read whole.
        static const char* const kElements[] = {
            "0",           "[]",       "\"CAN_COLLIDE\"",    "_grp",         "'it''s'",
            "(getPos _x)", "{true}",   "\"setPos _p\"",      "// tail",      "\"a, [b]\"",
            "0.5",         "setDir",   "\"x\"\"setDir _d\"", "'createUnit'", "SetPosASL",
            "_setDir",     "civilian", "\"Sign_Sphere\""};
        if (depth < 2 && Pick(5) == 0) {
            return Position(depth);
        }
        return kElements[Pick(std::size(kElements))];
    }

    std::string Command()
    {
        static const char* const kNames[] = {
            "setPos",      "SETPOS",        "setPosATL",   "createVehicle", "createUnit",        "createMarker",
            "setDir",      "setMarkerDir",  "setVectorUp", "setVectorDir",  "setVectorDirAndUp", "_setPos",
            "setPosition", "createvehicle", "setPosWorld", "createMine"};
        const std::string name = kNames[Pick(std::size(kNames))];
        switch (Pick(6)) {
        case 0:
            return name + Blank() + Number();
        case 1:
            return name + Blank() + "[" + Blank() + "\"Land_Cargo_House_V1_F\"," + Blank() + Position() + ", [], 0, " +
                   "\"NONE\"]";
        case 2:
            return name + " [" + Position() + ", _grp]";
        case 3:
            return name + " [" + Position() + "," + Blank() + Position() + "]";
        case 4:
            return name + " _pos";
        default:
            return name + Blank() + Position();
        }
    }

    std::string Line()
    {
        switch (Pick(10)) {
        case 0:
            return "";
        case 1:
            return "// " + Command();
        case 2:
            return "};";
        case 3:
            return "hint \"" + Command().substr(0, 6) + " _pos\";";
        default: {
            std::string line = Pick(3) == 0 ? "    " : "";
            const std::size_t commands = 1 + Pick(3);
            for (std::size_t i = 0; i < commands; ++i) {
                line += "_v" + std::to_string(i) + " " + Command() + ";" + Blank();
            }
            if (Pick(5) == 0) {
                line += "// " + Command();
            }
            return line;
        }
        }
    }

    std::string Template(std::size_t lines)
    {
        std::string text = Pick(4) == 0 ? "\xEF\xBB\xBF" : "";
        // All CR LF (copied in long runs), all LF, or mixed line ends.
        const std::size_t crlfIn4 = std::size_t(1) << Pick(3);
        for (std::size_t i = 0; i < lines; ++i) {
            text += Line();
            if (Pick(40) == 0) {
                text += std::string(1, '\0') + "setPos [1, 2]";
            }
            text += Pick(4) < crlfIn4 ? "\r\n" : "\n";
        }
        if (Pick(2) == 0) {
            text += Line(); // a last line without a line end
        }
        return text;
    }

    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }

private:
    std::mt19937 m_random;
    bool m_inRange = false;
};

// The scan without the heights of sea-level positions, which the reference reading does not look for, and
// without what only the whole file decides (arrays that look like positions, elements of records).
LineScan WithoutHeights(LineScan scan)
{
    scan.spans.erase(std::remove_if(scan.spans.begin(), scan.spans.end(),
                                    [](const LineSpan& span) {
                                        return span.kind == LineSpan::Kind::Height ||
                                               (span.decision != LineSpan::kNoDecision &&
                                                span.variable == LineSpan::kNoVariable);
                                    }),
                     scan.spans.end());
    return scan;
}

void ExpectSameScan(const LineScan& shipped, const LineScan& reference, const std::string& line)
{
    const LineScan fast = WithoutHeights(shipped);
    ASSERT_EQ(fast.spans.size(), reference.spans.size()) << line;
    EXPECT_EQ(fast.unmovedPositions, reference.unmovedPositions) << line;
    EXPECT_EQ(fast.unturnedHeadings, reference.unturnedHeadings) << line;
    for (std::size_t i = 0; i < fast.spans.size(); ++i) {
        const LineSpan& a = fast.spans[i];
        const LineSpan& b = reference.spans[i];
        EXPECT_EQ(a.begin, b.begin) << line;
        EXPECT_EQ(a.end, b.end) << line;
        EXPECT_EQ(a.kind, b.kind) << line;
        // Compared as bits: -0 and 0 differ in the copy's text.
        EXPECT_EQ(std::signbit(a.first), std::signbit(b.first)) << line;
        EXPECT_EQ(a.first, b.first) << line;
        EXPECT_EQ(a.second, b.second) << line;
    }
}

// A leading blank sends any text down the full reading, so the direct reading is checked against it.
TEST(ScanDecimal, ReadsDirectlyWhatTheFullReadingReads)
{
    ScriptMaker maker(11);
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "6120.5",
                                      "123.456",
                                      "-5",
                                      "+.5",
                                      "5.",
                                      ".",
                                      "-",
                                      "",
                                      " 1",
                                      "999999999999999",
                                      "9999999999999999",
                                      "0.000000000000001",
                                      "1d2",
                                      "1e",
                                      "1.5.5",
                                      "0.1",
                                      "0.3",
                                      "1234567.891",
                                      "30000.005",
                                      "16777217",
                                      "true",
                                      "\"Land_HBarrier_5_F\"",
                                      "- 5",
                                      "+ .5",
                                      "-.e5",
                                      "inf",
                                      "_x",
                                      "e5",
                                      "[1, 2]"};
    for (int i = 0; i < 20000; ++i) {
        texts.push_back(maker.Number() + (maker.Pick(3) == 0 ? ", 0]" : ""));
    }
    // Runs of digits of every length, ended by bytes next to the digits in the code table and by bytes far from
    // them, with more text behind them or none.
    const std::string digits = "98765432109876543210";
    // Bytes from 0xB0 to 0xB9 are digits but for their top bit.
    const std::string enders[] = {"",   "/", ":",      "\xFA", "\xFF", "\xB0", "\xB9", std::string(1, '\0'),
                                  "e5", "]", "0000000"};
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        for (const std::string& ender : enders) {
            texts.push_back(digits.substr(0, length) + ender);
            texts.push_back(digits.substr(0, length) + ender + "1234567, 0]");
            texts.push_back(digits.substr(0, length) + ender + ", 0, 0]");
            texts.push_back("-" + digits.substr(0, length % 9) + "." + digits.substr(0, length) + ender + "123456789");
        }
    }
    for (const std::string& text : texts) {
        const ScannedNumber fast = ScanDecimal(text);
        ScannedNumber full = ScanDecimal(" " + text);
        full.end = full.found ? full.end - 1 : 0;
        EXPECT_EQ(fast.found, full.found) << text;
        EXPECT_EQ(fast.end, full.end) << text;
        EXPECT_EQ(fast.value, full.value) << text;
        EXPECT_EQ(std::signbit(fast.value), std::signbit(full.value)) << text;
    }
}

TEST(LineScanner, FindsWhatTheReferenceReadingFinds)
{
    ScriptMaker maker(17);
    LineScanner scanner;
    LineScan scanned;
    LineScan reference;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = maker.Line();
        scanner.Scan(line, scanned);
        ScanLineForReference(line, reference);
        ExpectSameScan(scanned, reference, line);
    }
}

// The report lines the reference reading also gives: all but the warning about arrays that look like positions,
// which it does not look for.
std::vector<std::string> ReferenceReportLines(std::vector<std::string> lines)
{
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.find("like a position") != std::string::npos ||
                                          line.find("like positions") != std::string::npos;
                               }),
                lines.end());
    return lines;
}

// The parsed form counts the lines, centre and report lines that the line-by-line reading counts.
void ExpectSameReading(const LoadedTemplate& loaded, const ParsedTemplate& parsed, const std::string& shown)
{
    EXPECT_EQ(parsed.size(), loaded.lines.size()) << shown;
    EXPECT_EQ(parsed.CenterX(), loaded.centerX) << shown;
    EXPECT_EQ(parsed.CenterY(), loaded.centerY) << shown;
    EXPECT_EQ(ReferenceReportLines(Texts(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()))),
              Texts(LoadReportLines(loaded.report, loaded.centerX, loaded.centerY)))
        << shown;
    EXPECT_EQ(Texts(RotationReportLines(parsed.Report())), Texts(RotationReportLines(loaded.report))) << shown;
}

// A line longer than the given number of reading pieces, with positions and a heading on both sides of a long
// string, ended by CR LF.
std::string LineLongerThanPieces(std::size_t pieces, std::size_t extra)
{
    return "_v setPos [1, 2]; hint \"" + std::string(pieces * ParsedTemplate::kPieceSize + extra, 'x') +
           "\"; _w setPos [3, 4]; _u setDir 45\r\n";
}

// Random lines enough to cross several pieces at random places in them, with the long line put in somewhere.
std::string PieceCrossingTemplate(ScriptMaker& maker, const std::string& longLine)
{
    std::string text = maker.Template(30000 + maker.Pick(5000));
    // At the start of a line, so that no string of the template holds its code.
    const std::size_t lineEnd = text.find('\n', maker.Pick(text.size()));
    text.insert(lineEnd == std::string::npos ? text.size() : lineEnd + 1, longLine);
    return text;
}

// The copies written from the template's records, read line by line, and from its parsed form (kept positions and
// kept nothing) are the same bytes, moved and turned.
void ExpectSameCopies(const std::string& path, const LoadedTemplate& loaded, const ParsedTemplate& parsed,
                      const TempDir& dir, const std::string& tag, const std::string& shown)
{
    for (const float rotation : {0.0f, 90.0f, 37.5f}) {
        const std::filesystem::path out = dir.Path() / ("out" + tag + "_" + std::to_string(static_cast<int>(rotation)));
        std::filesystem::create_directory(out);
        BaseCopyRequest request;
        request.newCenter.x = 5000.0f;
        request.newCenter.y = YRule().ScriptY(2000.0);
        request.rotation = rotation;
        request.templatePath = path;
        request.outputDirectory = out.string() + "/";
        request.heights = HeightMode::Absolute; // the reference reading adds nothing to heights
        std::int32_t number = 0;
        const std::string fromRecords = CopyTextOf(loaded, request);
        const BaseCopyResult fromParsed = WriteBaseCopy(request, parsed, number);
        const BaseCopyResult keptNothing =
            WriteBaseCopy(request, ParsedTemplate::Read(path, ParsedTemplate::Keep::Nothing), number);
        ASSERT_EQ(fromParsed.status, BaseCopyResult::Status::Created) << fromParsed.outcome.StatusLine();
        ASSERT_EQ(keptNothing.status, BaseCopyResult::Status::Created) << keptNothing.outcome.StatusLine();
        EXPECT_TRUE(SameText(ReadBytes(fromParsed.path), fromRecords)) << shown;
        EXPECT_TRUE(SameText(ReadBytes(keptNothing.path), fromRecords)) << shown;
    }
}

/** A random template, the copy written from its records as read line by line, and from its parsed form. */
TEST(ParsedTemplate, AgreesWithTheLineByLineReadingOnRandomTemplates)
{
    ScriptMaker maker(23, true);
    TempDir dir;
    for (int round = 0; round < 90; ++round) {
        const std::string text = maker.Template(1 + maker.Pick(60));
        const std::string path = dir.Write("random" + std::to_string(round) + ".sqf", text);
        const LoadedTemplate loaded = LoadTemplateFile(path);
        const ParsedTemplate parsed = ParsedTemplate::Read(path);
        ASSERT_TRUE(parsed.Readable());
        ExpectSameReading(loaded, parsed, text);

        std::vector<std::pair<float, float>> positions;
        parsed.ForEachPosition(
            [&positions](const ParsedTemplate::Position& position) { positions.emplace_back(position.x, position.y); });
        std::vector<std::pair<float, float>> expected;
        for (const TemplateLine& record : loaded.lines) {
            for (const LineSpan& span : record.scan.spans) {
                if (span.kind == LineSpan::Kind::Position) {
                    expected.emplace_back(span.first, span.second);
                }
            }
        }
        EXPECT_EQ(positions, expected) << text;

        ExpectSameCopies(path, loaded, parsed, dir, std::to_string(round), text);
    }
}

TEST(ParsedTemplate, ReadsWhatTheLineReaderReadsAtTheEdges)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cases[] = {
        "\n",
        bom,
        bom + "\r\n",
        "_v setPos [1, 2, 0]",
        "_v setPos [1, 2, 0]\r",
        "\r\r\n_v setPos [1, 2, 0]\r\r\n",
        std::string("_v setPos [1, 2, 0]\0 setPos [9, 9]\n", 35) + "_w setPos [3, 4]\n",
        std::string("\0_v setPos [5, 6]\n\0\0\n", 21) + "_w setPos [3, 4]",
        "a\rb setPos [7, 8]\n// c setPos [9, 9]\n  // d setPos [1, 1]\n",
        "_v setPos [1,2] // [3, 4]\n};\n};",
    };
    TempDir dir;
    int i = 0;
    for (const std::string& text : cases) {
        const std::string path = dir.Write("edge" + std::to_string(i++) + ".sqf", text);
        const LoadedTemplate loaded = LoadTemplateFile(path);
        const ParsedTemplate parsed = ParsedTemplate::Read(path);
        EXPECT_EQ(parsed.Readable(), loaded.readable) << text;
        EXPECT_EQ(parsed.CenterX(), loaded.centerX) << text;
        EXPECT_EQ(parsed.CenterY(), loaded.centerY) << text;
        if (parsed.Readable()) {
            // The copy holds every meaningful line, so the same copy means the same lines.
            ExpectSameCopies(path, loaded, parsed, dir, "edge" + std::to_string(i), text);
        }
    }
}

/** The centre's reading keeps nothing; it counts what the reading that keeps positions counts, also where lines
 * cross from one piece to the next or are longer than a piece. */
TEST(ParsedTemplate, ReadingForTheCentreOnlyCountsWhatTheWholeReadingCounts)
{
    ScriptMaker maker(31, true);
    const std::string bom = "\xEF\xBB\xBF";
    const std::string longLine = LineLongerThanPieces(1, 12345);
    std::vector<std::string> texts = {"\n",
                                      bom,
                                      "_v setPos [1, 2, 0]\r",
                                      std::string("\0_v setPos [5, 6]\n\0\0\n", 21) + "_w setPos [3, 4]",
                                      bom + longLine + maker.Template(20),
                                      bom + "_v setPos [7, 8] " + std::string(3 * ParsedTemplate::kPieceSize, ' ')};
    for (int round = 0; round < 3; ++round) {
        texts.push_back(PieceCrossingTemplate(maker, longLine));
    }
    TempDir dir;
    int i = 0;
    for (const std::string& text : texts) {
        const std::string path = dir.Write("centre" + std::to_string(i++) + ".sqf", text);
        const ParsedTemplate whole = ParsedTemplate::Read(path);
        const ParsedTemplate counted = ParsedTemplate::Read(path, ParsedTemplate::Keep::Nothing);
        const std::string shown = text.substr(0, 200);
        ASSERT_EQ(counted.Readable(), whole.Readable()) << shown;
        EXPECT_EQ(counted.size(), whole.size()) << shown;
        EXPECT_EQ(counted.CenterX(), whole.CenterX()) << shown;
        EXPECT_EQ(counted.CenterY(), whole.CenterY()) << shown;
        EXPECT_EQ(Texts(LoadReportLines(counted.Report(), counted.CenterX(), counted.CenterY())),
                  Texts(LoadReportLines(whole.Report(), whole.CenterX(), whole.CenterY())))
            << shown;
        EXPECT_EQ(Texts(RotationReportLines(counted.Report())), Texts(RotationReportLines(whole.Report()))) << shown;
    }
}

/** The reading parses each piece of the file as it comes in; lines that cross from one piece to the next, a line
 * longer than a piece and a piece with no line end in it are read and copied as the line reader does them. */
TEST(ParsedTemplate, ReadingPieceByPieceCopiesWhatTheLineReaderCopies)
{
    ScriptMaker maker(37, true);
    const std::string longLine = LineLongerThanPieces(2, 77);
    std::vector<std::string> texts = {"\xEF\xBB\xBF" + longLine + maker.Template(20),
                                      maker.Template(20) + longLine.substr(0, longLine.size() - 2)};
    for (int round = 0; round < 2; ++round) {
        texts.push_back(PieceCrossingTemplate(maker, longLine));
    }
    TempDir dir;
    int i = 0;
    for (const std::string& text : texts) {
        const std::string tag = "pieces" + std::to_string(i++);
        const std::string path = dir.Write(tag + ".sqf", text);
        const LoadedTemplate loaded = LoadTemplateFile(path);
        const ParsedTemplate parsed = ParsedTemplate::Read(path);
        const std::string shown = text.substr(0, 200);
        ASSERT_TRUE(parsed.Readable()) << shown;
        ExpectSameReading(loaded, parsed, shown);
        ExpectSameCopies(path, loaded, parsed, dir, tag, shown);
    }
}

TEST(ParsedTemplate, UnreadableFilesAreNotReadable)
{
    TempDir dir;
    for (const std::string& path : {dir.File("missing.sqf"), dir.Write("empty.sqf", ""), dir.Path().string()}) {
        for (const ParsedTemplate::Keep keep : {ParsedTemplate::Keep::Positions, ParsedTemplate::Keep::Nothing}) {
            const ParsedTemplate parsed = ParsedTemplate::Read(path, keep);
            EXPECT_FALSE(parsed.Readable()) << path;
            EXPECT_TRUE(parsed.empty()) << path;
        }
    }
}

} // namespace

namespace {

/** A template that cannot get the memory it needs is refused with the reason, and a copy of it says why. */
TEST(ParsedTemplate, RefusesATemplateTooLargeForMemory)
{
    TempDir dir;
    const std::string path = dir.Write("huge001.sqf", "_v setPos [1, 2, 0];\r\n");
    TemplateReadOptions options;
    options.allocate = [](std::size_t) -> std::shared_ptr<char> { throw std::bad_alloc(); };
    const ParsedTemplate parsed = ParsedTemplate::Read(path, ParsedTemplate::Keep::Positions, options);
    EXPECT_FALSE(parsed.Readable());
    EXPECT_EQ(parsed.FailureReason(), path + ": is too large for the memory there is");

    BaseCopyRequest request;
    request.templatePath = path;
    request.outputDirectory = dir.DirWithSeparator();
    std::int32_t number = 0;
    const BaseCopyResult result = WriteBaseCopy(request, parsed, number);
    EXPECT_EQ(result.status, BaseCopyResult::Status::CannotRead);
    EXPECT_EQ(result.outcome.StatusLine(), "Error: cannot read template file.");
    EXPECT_EQ(result.outcome.Reason(), path + ": is too large for the memory there is");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // Read as it should be, the same file is fine and says nothing.
    EXPECT_TRUE(ParsedTemplate::Read(path).Readable());
    EXPECT_TRUE(ParsedTemplate::Read(path).FailureReason().empty());
}

/** A template that changes while it is read is read again once; one that changes again is refused. */
TEST(ParsedTemplate, ReadsAgainATemplateThatChangesWhileItIsRead)
{
    TempDir dir;
    for (const ParsedTemplate::Keep keep : {ParsedTemplate::Keep::Positions, ParsedTemplate::Keep::Nothing}) {
        const std::string path = dir.Write("saving001.sqf", "_v setPos [1, 2, 0];\r\n");
        int changes = 0;
        TemplateReadOptions options;
        options.afterPiece = [&] {
            if (changes++ == 0) {
                std::ofstream(std::filesystem::u8path(path), std::ios::app | std::ios::binary)
                    << "_v setPos [9, 8, 0];\r\n";
            }
        };
        const ParsedTemplate once = ParsedTemplate::Read(path, keep, options);
        ASSERT_TRUE(once.Readable());
        EXPECT_EQ(once.Report().positions, 2u); // the saved file, read whole the second time
        EXPECT_EQ(once.CenterX(), 5.0f);

        options.afterPiece = [&] {
            std::ofstream(std::filesystem::u8path(path), std::ios::app | std::ios::binary) << "// more\r\n";
        };
        const ParsedTemplate always = ParsedTemplate::Read(path, keep, options);
        EXPECT_FALSE(always.Readable());
        EXPECT_EQ(always.FailureReason(), path + ": changed while it was read");
    }
}

// Writes the text over the file's bytes from the offset on, its size and modification time kept.
void OverwriteKeepingTheTime(const std::string& path, std::size_t offset, const std::string& text)
{
    const auto file = std::filesystem::u8path(path);
    const auto time = std::filesystem::last_write_time(file);
    {
        std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
        stream.seekp(static_cast<std::streamoff>(offset));
        stream << text;
    }
    std::filesystem::last_write_time(file, time);
}

/**
 * A copy reads the template's file again as it writes. A file that differs from the one that was read, before that
 * reading or during it, is refused as unreadable with the reason, for one copy and for copies at points, and
 * nothing of the copy is left: the centre and the names the first reading found belong to the old file.
 */
TEST(ParsedTemplate, RefusesACopyOfATemplateChangedSinceItWasRead)
{
    const std::string line = "_v setPos [1, 2, 0]; _v setDir 30;\r\n";
    // Over two pieces, so that a change during the copy's reading comes after some of the copy is written.
    std::string large;
    while (large.size() < 2 * ParsedTemplate::kPieceSize + 100) {
        large += line;
    }
    struct Change
    {
        const char* name;
        std::string text;
        // Changes the file at the path, between the readings or, with duringCopy, after the copy's first piece.
        std::function<void(const std::string& path)> change;
        bool duringCopy = false;
    };
    const auto append = [](const std::string& path) {
        std::ofstream(std::filesystem::u8path(path), std::ios::app | std::ios::binary) << "_w setPos [9, 8, 0];\r\n";
    };
    const std::vector<Change> changes = {
        {"a line added", line, append},
        {"removed", line, [](const std::string& path) { std::filesystem::remove(std::filesystem::u8path(path)); }},
        // The same size and time, other lines: the copy's reading finds other spans than the first one did.
        {"rewritten in place", line + line,
         [&line](const std::string& path) {
             const auto time = std::filesystem::last_write_time(std::filesystem::u8path(path));
             std::ofstream(std::filesystem::u8path(path), std::ios::binary)
                 << line << std::string(line.size() - 2, ' ') << "\r\n";
             std::filesystem::last_write_time(std::filesystem::u8path(path), time);
         }},
        {"a line added during the copy", large, append, true},
        // The same size, time and spans, other digits, as cp -p or rsync -a leave a file: only the change time and
        // the bytes tell. Such a copy is refused, never reported created and made of both versions.
        {"rewritten in place with the same spans", line + line,
         [](const std::string& path) { OverwriteKeepingTheTime(path, 11, "7"); }},
        {"replaced by a file of the same size, time and spans", line + line,
         [&line](const std::string& path) {
             const std::string other = path + ".new";
             std::ofstream(std::filesystem::u8path(other), std::ios::binary)
                 << line << "_v setPos [7, 2, 0]; _v setDir 30;\r\n";
             std::filesystem::last_write_time(std::filesystem::u8path(other),
                                              std::filesystem::last_write_time(std::filesystem::u8path(path)));
             std::filesystem::rename(std::filesystem::u8path(other), std::filesystem::u8path(path));
         }},
        {"rewritten with the same spans during the copy", large,
         [&large](const std::string& path) { OverwriteKeepingTheTime(path, large.size() - 25, "7"); }, true},
    };
    for (const Change& c : changes) {
        for (const bool atPoints : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (atPoints ? ", at points" : ""));
            TempDir dir;
            const std::string path = dir.Write("camp001.sqf", c.text);
            const std::filesystem::path out = dir.Path() / "out";
            std::filesystem::create_directory(out);
            int pieces = 0;
            bool reading = false; // the first reading is over, the copy's has begun
            TemplateReadOptions options;
            options.afterPiece = [&] {
                if (reading && c.duringCopy && pieces++ == 0) {
                    c.change(path);
                }
            };
            const ParsedTemplate parsed = ParsedTemplate::Read(path, ParsedTemplate::Keep::Nothing, options);
            ASSERT_TRUE(parsed.Readable());
            reading = true;
            if (!c.duringCopy) {
                c.change(path);
            }
            BaseCopyRequest request;
            request.newCenter.x = 5000.0f;
            request.newCenter.y = YRule().ScriptY(2000.0);
            request.templatePath = path;
            request.outputDirectory = (out / "").u8string();
            std::int32_t number = 0;
            const BaseCopyResult result =
                atPoints ? WriteBaseCopiesAtPoints(request, {{100.0, 200.0}, {300.0, 400.0}}, parsed, number)
                         : WriteBaseCopy(request, parsed, number);
            EXPECT_EQ(result.status, BaseCopyResult::Status::CannotRead);
            EXPECT_EQ(result.outcome.StatusLine(), "Error: cannot read template file.");
            EXPECT_EQ(result.outcome.Reason(), path + ": changed while it was read");
            EXPECT_TRUE(std::filesystem::is_empty(out));
            EXPECT_EQ(number, 0); // the number of the file that went is given back
        }
    }
}

/** Runs of blank and comment lines are dropped from the copy as the reference reading drops them, at the start, in
 * the middle and at the end. */
TEST(ParsedTemplate, DropsRunsOfLinesAsTheReferenceDoes)
{
    const std::string cases[] = {
        "\n\n\n_v setPos [1, 2, 0];\r\n\r\n// a\r\n\n_w setPos [3, 4];\n\n\n",
        "// only\n\n// comments\n",
        std::string(100000, '\n') + "_v setPos [5, 6];" + std::string(70000, '\n'),
        "_v setPos [1, 2];\r\n};\r\n\r\n\r\n};",
    };
    TempDir dir;
    int i = 0;
    for (const std::string& text : cases) {
        const std::string path = dir.Write("runs" + std::to_string(i) + ".sqf", text);
        const ParsedTemplate parsed = ParsedTemplate::Read(path);
        ASSERT_TRUE(parsed.Readable());
        ExpectSameCopies(path, LoadTemplateFile(path), parsed, dir, "runs" + std::to_string(i++), text.substr(0, 80));
    }
}

} // namespace
