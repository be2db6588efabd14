/*
 * Words the reasons that follow an error. Each function prefers the most specific cause at hand
 * and falls back to a more general one, and the copy's reason borrows the template's when the
 * template could not be read.
 */
#include "report/Reasons.h"

#include "config/ConfigKeys.h"
#include "template/YRule.h"
#include "text/FileReason.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

std::string TrimText(const std::string& text)
{
    return std::string(TrimWhiteSpace(text));
}

} // namespace

std::string FileOfKey(const ConfigStore& config, const std::string& defaultsPath, const char* key)
{
    return config.ProgramConfigSets(key) ? config.ProgramConfigPath() : defaultsPath;
}

ReportLines TemplateReadFailure(const ParsedTemplate& parsed, const std::string& path)
{
    std::string reason = parsed.FailureReason();
    // Three sources in turn: the parse's own reason, one found from the path, then a fixed text,
    // so that the reason line is never empty.
    if (reason.empty()) {
        reason = ReadFailureReason(path);
    }
    if (reason.empty()) {
        reason = path + ": cannot be read";
    }
    return {ReportLine{ReportLine::Kind::Error, status::kCannotReadTemplate}, {ReportLine::Kind::Reason, reason}};
}

std::string CopyFailureReason(const BaseCopyResult& result, const std::string& templatePath, const std::string& xText,
                              const std::string& yText)
{
    // A reason set where the copy failed wins; the status alone decides only when there is none,
    // as for a centre out of range.
    if (std::string reason = result.outcome.Reason(); !reason.empty()) {
        return reason;
    }
    switch (result.status) {
    case BaseCopyResult::Status::Created:
        break;
    case BaseCopyResult::Status::CannotCreate: {
        std::string path = result.path;
        // A folder that could not be made comes with its final separator.
        if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
            // "out/" becomes "out", while a lone "/" is kept, since cutting it would leave an
            // empty path.
            path.pop_back();
        }
        return CreateFailureReason(path);
    }
    case BaseCopyResult::Status::CannotRead:
        // The last line is the reason; the error line before it is dropped because only the text
        // of the reason is wanted here.
        return TemplateReadFailure(ParsedTemplate(), templatePath).back().text;
    case BaseCopyResult::Status::OutOfRange:
        return "the new centre " + TrimText(xText) + " , " + TrimText(yText) +
               " would put positions beyond what a script position can hold";
    }
    // Reached for a created copy, which has nothing to explain.
    return std::string();
}

std::string OriginFailureReason(const ConfigStore& config, const std::string& defaultsPath)
{
    return std::string("[") + kNorthToSouthOriginKey + "] in " +
           FileOfKey(config, defaultsPath, kNorthToSouthOriginKey) + " is not a number: \"" +
           config.GetValue(kNorthToSouthOriginKey) + "\"";
}

} // namespace kestrovan
