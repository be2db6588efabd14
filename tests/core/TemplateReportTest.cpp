/*
 * Checks the report's texts on lines given in memory, with no file and no copy involved. ReportOf
 * scans the lines one by one, adds each to the report and settles the report once all are seen;
 * the tests then turn it into the lines shown on loading, the lines for a turned copy, or the
 * details. The center in the load lines is passed in by each test, since a report does not carry
 * one here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTexts.h"
#include "template/LineScanner.h"
#include "template/TemplateReport.h"

using namespace kestrovan;
using kestrovan::testing::Texts;

namespace {

// The report of the lines, numbered from 1.
TemplateReport ReportOf(const std::vector<std::string>& lines)
{
    TemplateReport report;
    LineScanner scanner;
    LineScan scan;
    MapBounds box;
    // One LineScan is used again for each line, so the box and the report must take what they need
    // from it before the next Scan. Line numbers start at 1, hence i + 1.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        scanner.Scan(lines[i], scan);
        box.Add(scan);
        report.Add(scan, i + 1);
    }
    // Finishing comes after the last line and before anything is taken from the scanner: a
    // variable may get its array further down than the command that uses it, so its case is open
    // until the end.
    scanner.Finish();
    // The report works on its own copy of the decisions, so the scanner's list is not touched.
    std::vector<Decision> decisions(scanner.Decisions());
    report.Finish(scanner.Variables(), scanner.Names(), scanner.Tables(), LookAlikeChoice(), box, decisions);
    return report;
}

TEST(TemplateReport, SaysWhatMovesAndWhichLinesStay)
{
    const TemplateReport report = ReportOf({
        "_v setPos [1, 2, 0]; _v setDir 90;",
        "_v setPos [_x, 2, 0]; _v setPos _p;",
        "_v setDir (getDir _hq);",
        "hint 'x';",
        "_v setVectorDir [0, 1, 0]; _w setPos [3, 4, 0]; _w setVectorUp _up;",
    });
    EXPECT_EQ(Texts(LoadReportLines(report, 2.0f, 3.0f)),
              (std::vector<std::string>{"Positions: 2, center: 2.0000 , 3.0000",
                                        "Warning: 2 positions will not move, on line 2."}));
    EXPECT_EQ(Texts(RotationReportLines(report)),
              std::vector<std::string>{"Warning: 4 positions or headings will not move, on lines 2, 3, 5."});
}

TEST(TemplateReport, ListsTenLinesAndThenSaysThereAreMore)
{
    std::vector<std::string> lines;
    lines.reserve(11);
    for (int i = 0; i < 11; ++i) {
        lines.push_back(i % 2 == 0 ? "_v setDir _d; _v setDir _e;" : "hint 'x';");
    }
    lines.emplace_back("_w setPos [1, 2];"); // something moves, so headings turn
    const TemplateReport eleven = ReportOf(lines);
    // The limit of ten is on the lines listed, not on the findings, so 12 findings on six lines
    // are named in full.
    EXPECT_EQ(Texts(RotationReportLines(eleven)),
              std::vector<std::string>{"Warning: 12 positions or headings will not move, on lines 1, 3, 5, 7, 9, 11."});

    // Eleven lines with one finding each go past the limit: ten are named and the rest becomes
    // "and more", while the count still says 11.
    lines.assign(11, "_v setPos _p;");
    EXPECT_EQ(Texts(LoadReportLines(ReportOf(lines), 0.0f, 0.0f)),
              (std::vector<std::string>{"Positions: 0, center: 0.0000 , 0.0000",
                                        "Warning: 11 positions will not move, on lines 1, 2, 3, 4, 5, 6, 7, 8, 9, "
                                        "10, and more.",
                                        "Warning: no position found; the copy will not move anything."}));
    // Exactly ten lines is the edge: all are named and nothing is added.
    lines.resize(10);
    // Index 1 is the warning, as the line with the positions comes first.
    EXPECT_EQ(Texts(LoadReportLines(ReportOf(lines), 0.0f, 0.0f))[1],
              "Warning: 10 positions will not move, on lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.");
}

TEST(TemplateReport, HasNothingToSayAboutATemplateThatMovesWhole)
{
    const TemplateReport report = ReportOf({"_v setPos [1, 2, 0];", "_v setDir 45;"});
    EXPECT_EQ(Texts(LoadReportLines(report, 1.0f, 2.0f)),
              std::vector<std::string>{"Positions: 1, center: 1.0000 , 2.0000"});
    // The heading 45 is a plain number and a position moves, so a turned copy has nothing to warn
    // about either.
    EXPECT_TRUE(Texts(RotationReportLines(report)).empty());
}

TEST(TemplateReport, SaysThatNothingIsTurnedWhenNothingMoves)
{
    // A template of offsets: its positions are placed by whatever script runs it, so its headings stay too.
    const TemplateReport report = ReportOf({"_o = \"Land_X\" createVehicle (_center vectorAdd [12.5, -3, 0]);",
                                            "_o setVectorDirAndUp [[-0.7188, 0.6952, 0], [0, 0, 1]]; _o setDir 35;"});
    // The array is an offset inside vectorAdd and not the position itself, so it does not count as
    // one.
    EXPECT_EQ(report.positions, 0u);
    // Both the vectors and the heading 35 could be turned by their form. One line replaces the
    // list of findings, because turning objects whose places stay would spoil the layout.
    EXPECT_EQ(Texts(RotationReportLines(report)),
              std::vector<std::string>{"Warning: nothing moves, so nothing is turned."});
}

} // namespace

namespace {

TEST(TemplateReport, APositionThatFollowsAnObjectIsNoWarning)
{
    // Each stays as it is and is right there: only the details name it.
    struct Case
    {
        // The detail is the command expected in the details; nullptr marks a line that must give
        // the ordinary warning.
        const char* line;
        const char* detail;
    } const cases[] = {
        {"this setPos [(getPos this select 0), (getPos this select 1), 0.5];", "setPos"},
        {"_m = createMarker [\"Weap\", getPos _obj];", "createMarker"},
        {"[_this, 0] setWaypointPosition [position leader _this, 0];", "setWaypointPosition"},
        {"_lamp setPos (_hq modelToWorld [3, -2, 0]);", "setPos"},
        {"_v setPosASL (AGLToASL (_o getRelPos [10, 45]));", "setPosASL"},
        {"\"Flag\" createVehicle GetMarkerPos \"m1\";", "createVehicle"},
        {"[_this, \"this setPosATL getPosATL _this\"] call f;", "setPosATL"},
        {"_v setPos visiblePositionASL _o;", nullptr}, // another command, which no rule knows
        {"_v setPos (ASLToAGL _p);", nullptr},         // an object's position nowhere in it
        {"_v setPos [_x, _y, 0];", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TemplateReport report = ReportOf({"_a setPos [5000, 6000, 0];", c.line});
        const std::vector<std::string> load = Texts(LoadReportLines(report, 5000.0f, 6000.0f));
        const std::vector<std::string> details = report.DetailLines(true);
        // Checked with ASSERT because front() on an empty list is undefined.
        ASSERT_EQ(details.size(), 1u);
        if (c.detail != nullptr) {
            EXPECT_EQ(load, std::vector<std::string>{"Positions: 1, center: 5000.0000 , 6000.0000"});
            EXPECT_EQ(details.front(), std::string("line 2: ") + c.detail + ": follows an object's position");
            EXPECT_EQ(report.stuck, 0u);
        } else {
            // A warning must be the second line; at() throws if there is none, where an index
            // would read past the end.
            EXPECT_EQ(load.at(1), "Warning: 1 position will not move, on line 2.");
            EXPECT_EQ(details.front().find("follows"), std::string::npos);
        }
    }
}

} // namespace
