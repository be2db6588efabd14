#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ReportTexts.h"
#include "TempDir.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"

namespace kestrovan::testing {

/** A template read from a file, as the window and the command line read it, and its copy moved to a new centre. */
struct TemplateReading
{
    TempDir dir;
    std::string path;
    ParsedTemplate parsed;

    explicit TemplateReading(const std::string& text, bool moveLookAlikes = false)
        : path(dir.Write("base001.sqf", text)), parsed(Read(path, moveLookAlikes))
    {}

    static ParsedTemplate Read(const std::string& path, bool moveLookAlikes)
    {
        TemplateReadOptions options;
        options.lookAlikes.move = moveLookAlikes;
        return ParsedTemplate::Read(path, ParsedTemplate::Keep::Positions, options);
    }

    std::vector<std::string> LoadLines() const
    {
        return Texts(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()));
    }
    // The copy, moved so that the new centre is (x, y) in script coordinates, turned and styled as asked.
    std::string Copy(float x, float y, float rotation = 0.0f, HeightMode heights = HeightMode::Ground,
                     bool uniqueNames = false) const
    {
        BaseCopyRequest request;
        request.newCenter.x = x;
        request.newCenter.y = y;
        request.rotation = rotation;
        request.heights = heights;
        request.uniqueNames = uniqueNames;
        request.templatePath = path;
        request.outputDirectory = (dir.Path() / "").u8string();
        std::int32_t number = 0;
        const BaseCopyResult result = WriteBaseCopy(request, parsed, number);
        EXPECT_EQ(result.status, BaseCopyResult::Status::Created)
            << result.outcome.StatusLine() << " " << result.outcome.Reason();
        return ReadBytes(result.path);
    }
    // The copy's body, after its header.
    std::string CopyBody(float x, float y, float rotation = 0.0f, HeightMode heights = HeightMode::Ground,
                         bool uniqueNames = false) const
    {
        const std::string copy = Copy(x, y, rotation, heights, uniqueNames);
        return copy.substr(copy.find("\r\n\r\n", 2) + 4);
    }
};

} // namespace kestrovan::testing
