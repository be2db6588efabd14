// The copy job both front ends run: its lines in the order they are shown, with their kinds, for one copy and for
// copies at points.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TempDir.h"
#include "report/CopyJob.h"
#include "report/Reasons.h"
#include "template/TemplateReport.h"
#include "text/StatusTexts.h"

using namespace kestrovan;
using kestrovan::testing::TempDir;

namespace {

using Kind = ReportLine::Kind;

TEST(CopyJob, SaysWhatItDidInTheOrderBothFrontEndsShow)
{
    TempDir dir;
    // The first line's position is a variable: a turned copy leaves it where it is and warns of it.
    const std::string path =
        dir.Write("camp001.sqf", "_a setPos _p;\r\n_v setPos [100, 200, 0];\r\n_w setPos [300, 400, 0];\r\n");
    const ParsedTemplate parsed = ParsedTemplate::Read(path);
    const ReportLines turnWarning = RotationReportLines(parsed.Report());
    ASSERT_EQ(turnWarning.size(), 1u);
    const std::vector<MapPoint> line{{1000, 1000}, {2000, 1000}};

    const struct
    {
        const char* name;
        float x;
        float rotation;
        bool atPoints;
        std::vector<Kind> kinds;
        const char* last; // the last line's text, after the file's name for a file written
    } cases[] = {
        {"one copy", 5000, 0, false, {Kind::Info}, "camp002.sqf"},
        {"one copy turned", 5000, 30, false, {Kind::Warning, Kind::Info}, "camp003.sqf"},
        {"copies at points, turned", 0, 30, true, {Kind::Warning, Kind::Info, Kind::Info}, "Copies: 2"},
        {"one copy out of range",
         1e38f,
         0,
         false,
         {Kind::Error, Kind::Reason},
         "the new centre 1e38 , 2000 would put positions beyond what a script position can hold"},
    };
    std::int32_t number = 0;
    for (const auto& c : cases) {
        CopyJob job;
        job.request.templatePath = path;
        job.request.outputDirectory = dir.DirWithSeparator();
        job.request.newCenter = {c.x, 2000};
        job.request.rotation = c.rotation;
        job.typedX = "1e38";
        job.typedY = " 2000 ";
        if (c.atPoints) {
            job.points = line;
        }
        const BaseCopyResult result = job.Run(parsed, number);
        std::vector<Kind> kinds;
        for (const ReportLine& reported : result.outcome.lines) {
            kinds.push_back(reported.kind);
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(result.outcome.ok, c.kinds.back() != Kind::Reason) << c.name;
        ASSERT_FALSE(result.outcome.lines.empty()) << c.name;
        const std::string& last = result.outcome.lines.back().text;
        EXPECT_EQ(last.substr(last.size() - std::string(c.last).size()), c.last) << c.name;
        if (c.kinds.front() == Kind::Warning) {
            EXPECT_EQ(result.outcome.lines.front(), turnWarning.front()) << c.name;
        }
        // The status line is the one after the warnings, whatever follows it.
        EXPECT_EQ(result.outcome.StatusLine(),
                  result.outcome.ok ? status::kFileCreated + result.path : std::string(status::kCenterOutOfRange))
            << c.name;
    }

    // Copies at points out of range have a reason of their own: no centre was typed.
    CopyJob far;
    far.request.templatePath = path;
    far.request.outputDirectory = dir.DirWithSeparator();
    far.points = std::vector<MapPoint>{{0, 0}, {1e38, 0}};
    const BaseCopyResult refused = far.Run(parsed, number);
    EXPECT_EQ(refused.outcome.lines,
              (ReportLines{{Kind::Error, status::kCenterOutOfRange}, {Kind::Reason, kPointsOutOfRangeReason}}));
}

} // namespace
