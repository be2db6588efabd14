#include "workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "config/ConfigKeys.h"
#include "config/ProgramDirectories.h"
#include "points/PointsFile.h"
#include "report/CopyJob.h"
#include "report/Reasons.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/TemplateReport.h"
#include "template/YRule.h"
#include "text/FieldNumber.h"
#include "text/FileReason.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

ReportLine Info(std::string text)
{
    return {ReportLine::Kind::Info, std::move(text)};
}

// A dragged centre's value to a hundredth of a metre, with no more decimals than it needs.
std::string HundredthsText(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2);
    std::string out(text, written.ptr);
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    return out == "-0" ? std::string("0") : out;
}

} // namespace

Workspace::Workspace() = default;

Workspace::~Workspace()
{
    // The write-back happens here, once the window is gone.
    m_config.reset();
}

ReportLines Workspace::StartFailure(const std::string& error, const std::string& reason)
{
    m_configLoaded = false;
    ReportLines lines{{ReportLine::Kind::Error, error}};
    if (!reason.empty()) {
        lines.push_back({ReportLine::Kind::Reason, reason});
    }
    return lines;
}

ReportLines Workspace::Start(const std::string& programDirectory)
{
    m_programDirectory = programDirectory;
    m_state = Enabling::InitializationFailed;
    m_layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
    m_config = std::make_unique<ConfigStore>(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout));
    m_configLoaded = m_config->DefaultsLoaded() && m_config->ProgramConfigLoaded();
    if (!m_configLoaded) {
        m_lastError = status::kConfigLoadFailure;
    }

    const ProgramDirectories directories = ResolveProgramDirectories(*m_config, m_layout);
    m_systemDirectory = directories.systemDirectory;
    m_outputDirectory = directories.outputDirectory;
    if (!directories.error.empty()) {
        return StartFailure(directories.error, directories.reason);
    }

    const std::optional<YRule> origin = YRule::FromConfig(*m_config);
    if (!origin) {
        return StartFailure(status::kNoNorthToSouthOrigin, OriginFailureReason(*m_config, m_layout.defaultsPath));
    }
    m_origin = origin->countsFromNorth ? std::optional<double>(origin->origin) : std::nullopt;
    const std::string convention = m_config->GetValue(kYConventionKey);
    m_convention =
        (convention == kSouthToNorthValue || !m_origin) ? YConvention::SouthToNorth : YConvention::NorthToSouth;

    m_state = Enabling::Ready;
    m_outputFileNumber = 0;
    ReportLines lines{Info(status::kInitOk), Info(LayoutStatusLine(m_layout, m_outputDirectory))};
    // A value of neither kind is not taken silently for the default.
    if (!convention.empty() && convention != kNorthToSouthValue && convention != kSouthToNorthValue) {
        lines.push_back({ReportLine::Kind::Warning, std::string("Warning: [") + kYConventionKey + "] in " +
                                                        FileOfKey(*m_config, m_layout.defaultsPath, kYConventionKey) +
                                                        " is neither " + kNorthToSouthValue + " nor " +
                                                        kSouthToNorthValue + ": \"" + convention + "\"; " + YLabel() +
                                                        " is used."});
    }
    return lines;
}

ReportLines Workspace::Finish()
{
    ReportLines lines;
    // Without a loaded configuration nothing is kept, as a failed start should not leave files behind.
    if (!m_config || !m_config->ProgramConfigLoaded()) {
        return lines;
    }
    m_config->WriteProgramConfig();
    for (const std::string& key : m_config->KeptUserValues()) {
        lines.push_back(Info(status::kKeptUserValuePrefix + key + status::kKeptUserValueSuffix));
    }
    if (!m_config->WriteFailure().empty()) {
        lines.push_back({ReportLine::Kind::Error, status::kCannotCreateFile + m_config->ProgramConfigPath()});
        lines.push_back({ReportLine::Kind::Reason, m_config->WriteFailure()});
    }
    return lines;
}

std::string Workspace::StateFolder() const
{
    // Beside the program configuration file; before its name is known, in the folder the layout gives it.
    std::string folder = m_config ? DirectoryPart(m_config->ProgramConfigPath()) : std::string();
    if (folder.empty()) {
        folder = m_layout.programConfigDirectory;
    }
    return m_layout.error.empty() ? folder : std::string();
}

ReportLines Workspace::Open(const std::string& path)
{
    if (!TakesTemplateFile()) {
        return {};
    }
    if (HasTemplate()) {
        Reset();
    }
    ClearTemplate();
    m_templateFilePath = path;
    if (path.empty()) {
        return {Info(status::kNoFileSelected)};
    }
    m_lastTemplateFolder = DirectoryPart(path);
    return LoadTemplate(status::kTemplateLoaded);
}

void Workspace::Reset()
{
    ClearTemplate();
    m_templateFilePath.clear();
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_anchor.reset();
    if (m_state == Enabling::TemplateLoaded) {
        m_state = Enabling::Ready;
    }
}

void Workspace::ClearTemplate()
{
    // The anchor belongs to the template it was chosen on; a reload of the same file keeps it.
    m_anchor.reset();
    m_template = ParsedTemplate();
    m_failedReloadStamp.reset();
    // So do the look-alikes kept in place: their numbers count in that template only.
    m_lookAlikes.kept.clear();
    ++m_templateRevision;
}

ReportLines Workspace::LoadTemplate(const char* loadedLine)
{
    // Taken before reading, so that a change while it is read shows at the next Generate.
    const FileStamp stamp = ReadFileStamp(m_templateFilePath);
    ParsedTemplate parsed = ParsedTemplate::Read(m_templateFilePath, ParsedTemplate::Keep::Positions, ReadOptions());
    if (!parsed.Readable()) {
        ReportLines lines = TemplateReadFailure(parsed, m_templateFilePath);
        // Nothing was loaded: ready for another file.
        m_templateStamp = stamp;
        m_templateFilePath.clear();
        m_centerX = 0.0f;
        m_centerY = 0.0f;
        m_state = Enabling::Ready;
        return lines;
    }
    TakeTemplate(std::move(parsed), stamp);
    ReportLines lines{Info(loadedLine)};
    AppendLines(lines, LoadLines());
    return lines;
}

ReportLines Workspace::ReloadTemplate()
{
    const FileStamp stamp = ReadFileStamp(m_templateFilePath);
    ParsedTemplate parsed = ParsedTemplate::Read(m_templateFilePath, ParsedTemplate::Keep::Positions, ReadOptions());
    if (!parsed.Readable()) {
        m_failedReloadStamp = stamp;
        return TemplateReadFailure(parsed, m_templateFilePath);
    }
    TakeTemplate(std::move(parsed), stamp);
    ReportLines lines{Info(status::kTemplateReloaded)};
    AppendLines(lines, LoadLines());
    return lines;
}

ReportLines Workspace::LoadLines() const
{
    ReportLines lines = LoadReportLines(m_template.Report(), m_centerX, m_centerY);
    AppendLines(lines, HeightAndNameReportLines(m_template.Report(), m_heights, m_uniqueNames,
                                                Names().NamesMarked(KeptOfTemplate())));
    return lines;
}

std::vector<bool> Workspace::KeptOfTemplate() const
{
    const auto found = m_keptNames.find(m_templateFilePath);
    return found == m_keptNames.end() ? std::vector<bool>(Names().Names().size(), false)
                                      : Names().Marked(found->second);
}

ReportLines Workspace::KeepNames(const std::vector<bool>& kept)
{
    if (!HasTemplate()) {
        return {};
    }
    std::vector<std::string> names = Names().NamesMarked(kept);
    if (names.empty()) {
        m_keptNames.erase(m_templateFilePath);
    } else {
        m_keptNames[m_templateFilePath] = std::move(names);
    }
    ReportLines nameLines =
        HeightAndNameReportLines(m_template.Report(), m_heights, m_uniqueNames, Names().NamesMarked(KeptOfTemplate()));
    // Only the lines about names: the heights have not changed.
    if (m_template.Report().seaLevelHeights > 0 && !nameLines.empty()) {
        nameLines.erase(nameLines.begin());
    }
    return nameLines;
}

TemplateReadOptions Workspace::ReadOptions() const
{
    TemplateReadOptions options;
    options.lookAlikes = m_lookAlikes;
    return options;
}

ReportLines Workspace::SetMoveLookAlikes(bool move)
{
    if (move == m_lookAlikes.move) {
        return {};
    }
    m_lookAlikes.move = move;
    return HasTemplate() ? ReloadTemplate() : ReportLines();
}

ReportLines Workspace::SetLookAlikeMoves(std::uint32_t number, bool moves)
{
    if (!HasTemplate()) {
        return {};
    }
    std::vector<std::uint32_t>& kept = m_lookAlikes.kept;
    const auto at = std::lower_bound(kept.begin(), kept.end(), number);
    const bool isKept = at != kept.end() && *at == number;
    if (moves && isKept) {
        kept.erase(at);
    } else if (!moves && !isKept) {
        kept.insert(at, number);
    }
    // Read even when the choice stands, so that a reading that failed before is tried again and the ticks show
    // what the template is now.
    return ReloadTemplate();
}

std::vector<LookAlikeLine> Workspace::LookAlikeLines() const
{
    return HasTemplate() ? m_template.Report().LookAlikeLines() : std::vector<LookAlikeLine>();
}

void Workspace::SetCopyStyle(HeightMode heights, bool uniqueNames)
{
    m_heights = heights;
    m_uniqueNames = uniqueNames;
}

std::vector<BaseMotion> Workspace::PointMotions(const CentreFields& fields, const TextLines& pointLines,
                                                const std::string& angleText, bool turnWithLine) const
{
    std::vector<BaseMotion> motions;
    const FieldNumber rotation = ReadFieldAngle(std::string(), fields.rotation);
    const FieldNumber angle = ReadFieldNumber(std::string(), angleText);
    if (!HasTemplate() || !rotation.ok || (turnWithLine && !angle.ok)) {
        return motions;
    }
    BaseCopyRequest request;
    request.anchor = m_anchor;
    request.rotation = ReducedRotation(rotation.value + (turnWithLine ? angle.value : 0.0));
    for (const std::string_view text : pointLines) {
        MapPoint point;
        if (ReadPointLine(text, point)) {
            request.newCenter = point;
            motions.push_back(MotionFor(request, m_centerX, m_centerY));
        }
    }
    return motions;
}

std::vector<std::string> Workspace::DetailLines(bool withHeadings) const
{
    return HasTemplate() ? m_template.Report().DetailLines(withHeadings) : std::vector<std::string>();
}

bool Workspace::ReloadBeforeCopy(ReportLines& lines, CentreFields& fields)
{
    // A template edited since it was loaded is loaded again, so that the copy is made of what is on disk now. One
    // that no longer reads writes nothing, and the template loaded before stays.
    if (ReadFileStamp(m_templateFilePath) == m_templateStamp) {
        return true;
    }
    lines = ReloadTemplate();
    if (lines.empty() || lines.front().kind == ReportLine::Kind::Error) {
        return false;
    }
    // A filled-in centre follows the template it was filled in from.
    if (m_xPrefilled) {
        fields.x = CentreText(Axis::X);
    }
    if (m_yPrefilled) {
        fields.y = CentreText(Axis::Y);
    }
    return true;
}

ReportLines Workspace::GenerateAtPoints(const CentreFields& fields, const TextLines& pointLines,
                                        const std::string& angleText, bool turnWithLine)
{
    if (!HasTemplate() || pointLines.empty()) {
        return {};
    }
    ReportLines lines;
    CentreFields used = fields;
    if (!ReloadBeforeCopy(lines, used)) {
        return lines;
    }
    const FieldNumber rotation = ReadFieldAngle(kRotationLabel, used.rotation);
    const FieldNumber angle = ReadFieldNumber(kAngleLabel, angleText);
    for (const FieldNumber* field : {&rotation, &angle}) {
        if (!field->ok && (field == &rotation || turnWithLine)) {
            lines.push_back({ReportLine::Kind::Error, field->refusal});
            return lines;
        }
    }
    std::vector<MapPoint> points;
    for (const std::string_view text : pointLines) {
        MapPoint point;
        if (ReadPointLine(text, point)) {
            points.push_back(point);
        }
    }
    CopyJob job;
    job.request = CopyRequest();
    job.request.rotation = ReducedRotation(rotation.value + (turnWithLine ? angle.value : 0.0));
    job.points = std::move(points);
    return RunCopy(std::move(lines), job);
}

BaseCopyRequest Workspace::CopyRequest() const
{
    BaseCopyRequest request;
    request.templatePath = m_templateFilePath;
    request.outputDirectory = m_outputDirectory;
    request.heights = m_heights;
    request.uniqueNames = m_uniqueNames;
    if (const auto kept = m_keptNames.find(m_templateFilePath); kept != m_keptNames.end()) {
        request.keptNames = kept->second;
    }
    request.anchor = m_anchor;
    return request;
}

ReportLines Workspace::RunCopy(ReportLines lines, const CopyJob& job)
{
    const BaseCopyResult result = job.Run(m_template, m_outputFileNumber);
    ForgetStampAfter(result);
    AppendLines(lines, result.outcome.lines);
    return lines;
}

void Workspace::TakeTemplate(ParsedTemplate parsed, const FileStamp& stamp)
{
    m_template = std::move(parsed);
    m_templateStamp = stamp;
    m_failedReloadStamp.reset();
    m_centerX = m_template.CenterX();
    m_centerY = m_template.CenterY();
    m_state = Enabling::TemplateLoaded;
    ++m_templateRevision;
}

void Workspace::ForgetStampAfter(const BaseCopyResult& result)
{
    // The copy found a file other than the one loaded, whatever its size and time say: the next look at the file
    // reads it again. No file has this stamp.
    if (result.status == BaseCopyResult::Status::CannotRead) {
        m_templateStamp = FileStamp();
        m_templateStamp.found = true;
        m_templateStamp.size = ~std::uintmax_t(0);
    }
}

ReportLines Workspace::ReloadIfChanged()
{
    if (!HasTemplate()) {
        return {};
    }
    const FileStamp now = ReadFileStamp(m_templateFilePath);
    // Nothing to do when the file is as loaded, or as it was when reading it last failed and was reported.
    if (now == m_templateStamp || (m_failedReloadStamp && now == *m_failedReloadStamp)) {
        return {};
    }
    return ReloadTemplate();
}

MapPoint Workspace::ScriptCenter(double x, double typedY) const
{
    return {static_cast<float>(x), TypedYRule().ScriptY(typedY)};
}

YRule Workspace::TypedYRule() const
{
    YRule rule;
    rule.countsFromNorth = m_convention == YConvention::NorthToSouth && m_origin.has_value();
    rule.origin = m_origin.value_or(kNorthToSouthOrigin);
    return rule;
}

const char* Workspace::YLabel() const
{
    return TypedYRule().countsFromNorth ? kNorthToSouthLabel : kSouthToNorthLabel;
}

std::string Workspace::SwitchConvention(YConvention to, const std::string& yText)
{
    if (to == m_convention || (to == YConvention::NorthToSouth && !m_origin)) {
        return yText;
    }
    const YRule before = TypedYRule();
    m_convention = to;
    if (m_config) {
        m_config->SetValue(kYConventionKey, to == YConvention::NorthToSouth ? kNorthToSouthValue : kSouthToNorthValue);
    }
    const FieldNumber typed = ReadFieldNumber(std::string(), yText);
    if (!typed.ok) {
        return yText;
    }
    return TypedYRule().TypedText(before.ScriptY(typed.value));
}

void Workspace::CentreTyped(Axis axis)
{
    (axis == Axis::X ? m_xPrefilled : m_yPrefilled) = false;
}

std::string Workspace::CentreText(Axis axis) const
{
    // In the fields' own conventions, and exact: Generate without edits makes a copy in place, its anchor too.
    BaseCopyRequest request;
    request.anchor = m_anchor;
    const MapPoint pivot = CopyPivot(request, m_centerX, m_centerY);
    return axis == Axis::X ? FloatFieldText(static_cast<float>(pivot.x))
                           : TypedYRule().TypedText(static_cast<float>(pivot.y));
}

Workspace::CentreTexts Workspace::FillCentre(const std::string& xText, const std::string& yText)
{
    CentreTexts texts;
    if (!HasTemplate()) {
        return texts;
    }
    if (m_xPrefilled || TrimWhiteSpace(xText).empty()) {
        texts.x = CentreText(Axis::X);
        m_xPrefilled = true;
    }
    if (m_yPrefilled || TrimWhiteSpace(yText).empty()) {
        texts.y = CentreText(Axis::Y);
        m_yPrefilled = true;
    }
    return texts;
}

std::string Workspace::RememberedCentre(Axis axis, const std::string& text) const
{
    return CentrePrefilled(axis) ? std::string() : text;
}

ReportLines Workspace::Generate(const CentreFields& fields)
{
    if (!HasTemplate()) {
        return {};
    }
    ReportLines lines;
    CentreFields used = fields;
    if (!ReloadBeforeCopy(lines, used)) {
        return lines;
    }

    const FieldNumber x = ReadFieldNumber(kWestToEastLabel, used.x);
    const FieldNumber y = ReadFieldNumber(YLabel(), used.y);
    const FieldNumber rotation = ReadFieldAngle(kRotationLabel, used.rotation);
    bool refused = false;
    for (const FieldNumber* field : {&x, &y, &rotation}) {
        if (!field->ok) {
            lines.push_back({ReportLine::Kind::Error, field->refusal});
            refused = true;
        }
    }
    if (refused) {
        return lines;
    }

    CopyJob job;
    job.request = CopyRequest();
    job.request.newCenter = ScriptCenter(x.value, y.value);
    job.request.rotation = ReducedRotation(rotation.value);
    job.typedX = used.x;
    job.typedY = used.y;
    return RunCopy(std::move(lines), job);
}

std::optional<BaseMotion> Workspace::PreviewMotion(const CentreFields& fields) const
{
    const FieldNumber x = ReadFieldNumber(std::string(), fields.x);
    const FieldNumber y = ReadFieldNumber(std::string(), fields.y);
    const FieldNumber rotation = ReadFieldAngle(std::string(), fields.rotation);
    if (!HasTemplate() || !x.ok || !y.ok || !rotation.ok) {
        return std::nullopt;
    }
    BaseCopyRequest request;
    request.anchor = m_anchor;
    request.newCenter = ScriptCenter(x.value, y.value);
    request.rotation = ReducedRotation(rotation.value);
    return MotionFor(request, m_centerX, m_centerY);
}

ReportLines Workspace::ChooseAnchor(std::size_t positionIndex)
{
    if (!HasTemplate()) {
        return {};
    }
    if (positionIndex >= m_template.PositionCount()) {
        return {};
    }
    const ParsedTemplate::Position position = m_template.PositionAt(positionIndex);
    m_anchor = MapPoint{static_cast<double>(position.x), static_cast<double>(position.y)};
    const std::string text =
        kAnchorPrefix + FormatCoordinatePair(position.x, position.y) + ", line " + std::to_string(position.line);
    return {Info(text + ".")};
}

ReportLines Workspace::UseBoxCentre()
{
    if (!m_anchor) {
        return {};
    }
    m_anchor.reset();
    return {Info(kAnchorIsBoxCentre)};
}

std::optional<CentreFields> Workspace::MovedCentre(const CentreFields& fields, double east, double north) const
{
    const FieldNumber x = ReadFieldNumber(std::string(), fields.x);
    const FieldNumber y = ReadFieldNumber(std::string(), fields.y);
    if (!x.ok || !y.ok) {
        return std::nullopt;
    }
    CentreFields moved = fields;
    moved.x = HundredthsText(x.value + east);
    // A North-to-South Y counts the other way.
    moved.y = HundredthsText(y.value + (TypedYRule().countsFromNorth ? -north : north));
    return moved;
}

PointsOutcome Workspace::MakePoints(const PointFields& fields) const
{
    PointsOutcome outcome;
    const FieldNumber originX = ReadFieldNumber(kOriginXLabel, fields.originX);
    const FieldNumber originY = ReadFieldNumber(kOriginYLabel, fields.originY);
    const FieldNumber distance = ReadFieldNumber(kDistanceLabel, fields.distance);
    const FieldNumber angle = ReadFieldNumber(kAngleLabel, fields.angle);
    const FieldNumber count = ReadFieldCount(kPointCountLabel, fields.count);
    for (const FieldNumber* field : {&originX, &originY, &distance, &angle, &count}) {
        if (!field->ok) {
            outcome.lines.push_back({ReportLine::Kind::Error, field->refusal});
        }
    }
    if (!outcome.lines.empty()) {
        outcome.result.outcome.ok = false;
        return outcome;
    }
    outcome.result = MakePointLine(static_cast<float>(originX.value), static_cast<float>(originY.value),
                                   static_cast<float>(distance.value), static_cast<float>(angle.value),
                                   static_cast<std::int32_t>(count.value));
    AppendLines(outcome.lines, outcome.result.outcome.lines);
    return outcome;
}

ReportLines Workspace::DumpPoints(const TextLines& lines) const
{
    const std::string pointsFile = m_config ? m_config->GetValue(configkey::kPointsFile.name) : std::string();
    const std::string path = PointsFilePath(m_outputDirectory, pointsFile);
    Outcome written = WritePointsFile(path, lines);
    if (!written.ok && pointsFile.empty()) {
        written.SetReason("[POINTS_FILE] is not set in the configuration");
    }
    return written.lines;
}

Workspace::EnterCommand Workspace::CommandForEnter(Field field) const
{
    switch (field) {
    case Field::TemplatePath:
        return CanChooseTemplate() ? EnterCommand::LoadTypedPath : EnterCommand::None;
    case Field::NewX:
    case Field::NewY:
    case Field::Rotation:
        return HasTemplate() ? EnterCommand::Generate : EnterCommand::None;
    case Field::OriginX:
    case Field::OriginY:
    case Field::Distance:
    case Field::Angle:
    case Field::PointCount:
        return EnterCommand::MakePoints;
    }
    return EnterCommand::None;
}

} // namespace kestrovan
