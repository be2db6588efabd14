/*
 * Carries out what the window asks for: starting from the configuration, loading and reloading the
 * template, writing copies, and keeping the preview's scene up to date. Calls that load, reload or
 * clear the template, or mark the scene as changed, open a ChangeScope; when the outermost one
 * closes, Notify rebuilds the scene and tells the window once. Both kinds of copy first pass
 * through ReloadBeforeCopy, then read the fields, then fill a CopyJob and hand it to RunCopy.
 * Start must succeed before templates are accepted, since m_state gates them.
 */
#include "workspace/Workspace.h"

#include <algorithm>
#include <utility>

#include "config/ConfigKeys.h"
#include "config/ProgramDirectories.h"
#include "points/PointsFile.h"
#include "report/Reasons.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

ReportLine Info(std::string text)
{
    return {ReportLine::Kind::Info, std::move(text)};
}

} // namespace

// Scopes nest: Open holds one while the Reset it calls opens a second, so the depth goes 1, 2, 1,
// 0 and the window hears of it at 0.
Workspace::ChangeScope::ChangeScope(Workspace& work) : m_work(work)
{
    ++m_work.m_changeDepth;
}

Workspace::ChangeScope::~ChangeScope()
{
    // The destructor runs after the return value is made but before the caller gets it, so the
    // callback comes before the caller can show the report lines.
    if (--m_work.m_changeDepth == 0) {
        m_work.Notify();
    }
}

Workspace::Workspace() = default;

Workspace::~Workspace()
{
    // The write-back happens here, once the window is gone.
    m_config.reset();
}

// Compares revisions instead of counting events. Opening a file over a loaded template raises the
// revision by 4 (Reset, ClearTemplate, the Clear inside Load, and the load itself), yet the window
// gets a single Change::Template.
void Workspace::Notify()
{
    const bool templateChanged = m_notifiedRevision != m_session.Revision();
    if (!templateChanged && !m_sceneChanged) {
        return;
    }
    // Both marks are settled before the callback runs. The depth is 0 by then, so a change made
    // from inside the callback is noticed as a new one and notified on its own.
    m_notifiedRevision = m_session.Revision();
    m_sceneChanged = false;
    // Built before the callback, so that Scene() already shows the new state when the window asks
    // for it.
    m_scene.Build(m_session, m_placement, m_points, m_previewFields);
    if (m_changed) {
        m_changed(templateChanged ? Change::Template : Change::Scene);
    }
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
    // Set first, so that the early returns below leave the template controls off; Ready is set
    // once the directories and the Y origin have been read.
    m_state = Enabling::InitializationFailed;
    m_layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
    m_config = std::make_unique<ConfigStore>(m_layout.defaultsPath, ConfigStoreOptionsFor(m_layout));
    m_configLoaded = m_config->DefaultsLoaded() && m_config->ProgramConfigLoaded();
    // Files that did not load do not end the start here: the error is kept for LastError(), and
    // the directories and the origin are still looked for in what the store holds.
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
    const std::string convention = m_config->GetValue(kYConventionKey);
    // An origin that does not count from the north is passed as nullopt, which is what
    // NorthToSouthOffered() tests. An empty or unknown convention asks for North-to-South; the
    // warning below names YLabel(), so it has to come after this call.
    m_placement.Configure(origin->countsFromNorth ? std::optional<double>(origin->origin) : std::nullopt,
                          convention == kSouthToNorthValue ? YConvention::SouthToNorth : YConvention::NorthToSouth);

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

// An error in the layout wins over a folder that was found: the result is then empty text, meaning
// there is no place for the state file.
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
    const ChangeScope scope(*this);
    if (!TakesTemplateFile()) {
        return {};
    }
    // Reset also takes m_state back to Ready, so a cancelled choice (empty path) leaves the
    // controls ready for another file instead of claiming a template that is gone.
    if (HasTemplate()) {
        Reset();
    }
    ClearTemplate();
    if (path.empty()) {
        return {Info(status::kNoFileSelected)};
    }
    // Remembered before the load, so the folder is kept even when the file in it does not read.
    m_lastTemplateFolder = DirectoryPart(path);
    const Outcome loaded = m_session.Load(path, ReadOptions());
    if (!loaded.ok) {
        // Nothing was loaded: ready for another file.
        m_state = Enabling::Ready;
        return loaded.lines;
    }
    m_state = Enabling::TemplateLoaded;
    ReportLines lines{Info(status::kTemplateLoaded)};
    AppendLines(lines, LoadLines());
    return lines;
}

void Workspace::Reset()
{
    const ChangeScope scope(*this);
    ClearTemplate();
    if (m_state == Enabling::TemplateLoaded) {
        m_state = Enabling::Ready;
    }
}

// Leaves m_state to the callers, and keeps m_lookAlikes.move, which is a choice for the next
// template too.
void Workspace::ClearTemplate()
{
    // The anchor belongs to the template it was chosen on; a reload of the same file keeps it.
    m_placement.ForgetAnchor();
    m_session.Clear();
    // So do the look-alikes kept in place: their numbers count in that template only.
    m_lookAlikes.kept.clear();
}

// A failed reading leaves the revision and m_state as they were, so the old template stays usable
// and the window is given the lines without a template change. Callers hold a ChangeScope, which
// is what announces a successful one.
ReportLines Workspace::ReloadTemplate()
{
    const Outcome read = m_session.Reload(ReadOptions());
    if (!read.ok) {
        return read.lines;
    }
    ReportLines lines{Info(status::kTemplateReloaded)};
    AppendLines(lines, LoadLines());
    return lines;
}

ReportLines Workspace::LoadLines() const
{
    ReportLines lines = LoadReportLines(Template().Report(), CenterX(), CenterY());
    AppendLines(lines, HeightAndNameReportLines(Template().Report(), m_heights, m_uniqueNames,
                                                Names().NamesMarked(KeptOfTemplate())));
    return lines;
}

// Gives one flag per name in the loaded template's table. The map holds texts, not positions, so
// the flags are worked out afresh from whatever table the latest reading produced.
std::vector<bool> Workspace::KeptOfTemplate() const
{
    const auto found = m_keptNames.find(TemplateFilePath());
    return found == m_keptNames.end() ? std::vector<bool>(Names().Names().size(), false)
                                      : Names().Marked(found->second);
}

ReportLines Workspace::KeepNames(const std::vector<bool>& kept)
{
    if (!HasTemplate()) {
        return {};
    }
    std::vector<std::string> names = Names().NamesMarked(kept);
    // An empty choice removes the entry instead of storing an empty list. Otherwise the new list
    // replaces the old one whole, so names kept earlier that are not marked now are dropped.
    if (names.empty()) {
        m_keptNames.erase(TemplateFilePath());
    } else {
        m_keptNames[TemplateFilePath()] = std::move(names);
    }
    ReportLines nameLines =
        HeightAndNameReportLines(Template().Report(), m_heights, m_uniqueNames, Names().NamesMarked(KeptOfTemplate()));
    // Only the lines about names: the heights have not changed.
    if (Template().Report().seaLevelHeights > 0 && !nameLines.empty()) {
        // Relies on the heights line coming first whenever seaLevelHeights is above 0; another
        // order in HeightAndNameReportLines would remove a line about names here.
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
    const ChangeScope scope(*this);
    if (move == m_lookAlikes.move) {
        return {};
    }
    m_lookAlikes.move = move;
    return HasTemplate() ? ReloadTemplate() : ReportLines();
}

ReportLines Workspace::SetLookAlikeMoves(std::uint32_t number, bool moves)
{
    const ChangeScope scope(*this);
    if (!HasTemplate()) {
        return {};
    }
    std::vector<std::uint32_t>& kept = m_lookAlikes.kept;
    // The kept numbers stay sorted and without duplicates, which lower_bound needs. With kept {2,
    // 5} and number 3 to stay in place, the search stops at 5 and the insert gives {2, 3, 5}; a
    // second such call finds 3 and adds nothing.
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
    return HasTemplate() ? Template().Report().LookAlikeLines() : std::vector<LookAlikeLine>();
}

// Opens no ChangeScope, as neither the template nor the scene depends on the style; it takes
// effect in the next copy job and the next report lines.
void Workspace::SetCopyStyle(HeightMode heights, bool uniqueNames)
{
    m_heights = heights;
    m_uniqueNames = uniqueNames;
}

std::vector<std::string> Workspace::DetailLines(bool withHeadings) const
{
    return HasTemplate() ? Template().Report().DetailLines(withHeadings) : std::vector<std::string>();
}

// After a failed reading the stamp is that of the unreadable file, so repeated calls report
// nothing more until the file changes again.
ReportLines Workspace::ReloadIfChanged()
{
    const ChangeScope scope(*this);
    if (!HasTemplate() || !m_session.MustRead(TemplateSession::Look::Watch)) {
        return {};
    }
    return ReloadTemplate();
}

bool Workspace::ReloadBeforeCopy(ReportLines& lines, CentreFields& fields)
{
    // A template edited since it was loaded is loaded again, so that the copy is made of what is on disk now. One
    // that no longer reads writes nothing, and the template loaded before stays.
    if (!m_session.MustRead(TemplateSession::Look::BeforeCopy)) {
        return true;
    }
    lines = ReloadTemplate();
    // A successful reload starts with the Info line "reloaded", so the first line's kind is enough
    // to tell success from failure; warnings further down do not stop the copy.
    if (lines.empty() || lines.front().kind == ReportLine::Kind::Error) {
        return false;
    }
    // A filled-in centre follows the template it was filled in from.
    m_placement.FollowTemplate(fields, Template());
    return true;
}

CopyJob Workspace::MakeCopyJob() const
{
    CopyJob job;
    BaseCopyRequest& request = job.request;
    request.templatePath = TemplateFilePath();
    request.outputDirectory = m_outputDirectory;
    request.heights = m_heights;
    request.uniqueNames = m_uniqueNames;
    if (const auto kept = m_keptNames.find(TemplateFilePath()); kept != m_keptNames.end()) {
        request.keptNames = kept->second;
    }
    request.anchor = m_placement.Anchor();
    return job;
}

// Takes the lines so far by value and adds the job's own after them, so a reload's report comes
// before the copy's.
ReportLines Workspace::RunCopy(ReportLines lines, const CopyJob& job)
{
    const BaseCopyResult result = job.Run(Template(), m_outputFileNumber);
    if (result.status == BaseCopyResult::Status::CannotRead) {
        // The copy found a file other than the one loaded, whatever its size and time say.
        m_session.ReadAgain();
    }
    AppendLines(lines, result.outcome.lines);
    return lines;
}

ReportLines Workspace::Generate(const CentreFields& fields)
{
    const ChangeScope scope(*this);
    if (!HasTemplate()) {
        return {};
    }
    ReportLines lines;
    // A working copy, because ReloadBeforeCopy may move a filled-in centre to that of the reloaded
    // template. The fields are therefore read after the reload; reading them earlier would place
    // the copy by the old centre.
    CentreFields used = fields;
    if (!ReloadBeforeCopy(lines, used)) {
        return lines;
    }
    const Placement::Reading reading = m_placement.Read(used);
    if (!reading.outcome.ok) {
        // Added to the lines instead of replacing them, so a reload that did happen is still
        // reported when a field is refused.
        AppendLines(lines, reading.outcome.lines);
        return lines;
    }
    CopyJob job = MakeCopyJob();
    job.request.newCenter = reading.newCenter;
    job.request.rotation = reading.rotation;
    job.typedX = used.x;
    job.typedY = used.y;
    return RunCopy(std::move(lines), job);
}

ReportLines Workspace::GenerateAtPoints(const CentreFields& fields, const std::string& angleText, bool turnWithLine)
{
    const ChangeScope scope(*this);
    if (!HasTemplate() || m_points.Empty()) {
        return {};
    }
    ReportLines lines;
    CentreFields used = fields;
    if (!ReloadBeforeCopy(lines, used)) {
        return lines;
    }
    // Of the centre fields only the rotation is read here: the points supply the centres, so X and
    // Y may be empty or unreadable.
    const PointList::Turn turn = PointList::ReadTurn(used.rotation, angleText, turnWithLine);
    if (!turn.outcome.ok) {
        AppendLines(lines, turn.outcome.lines);
        return lines;
    }
    CopyJob job = MakeCopyJob();
    job.request.rotation = turn.rotation;
    job.points = m_points.Centres();
    return RunCopy(std::move(lines), job);
}

std::optional<BaseMotion> Workspace::PreviewMotion(const CentreFields& fields) const
{
    return HasTemplate() ? m_placement.Motion(fields, Template()) : std::nullopt;
}

std::string Workspace::SwitchConvention(YConvention to, const std::string& yText)
{
    // Placement may refuse the switch, for instance to North-to-South without an origin. Comparing
    // before and after keeps a refused or repeated choice out of the configuration.
    const YConvention before = m_placement.Convention();
    std::string converted = m_placement.SwitchConvention(to, yText);
    if (m_config && m_placement.Convention() != before) {
        m_config->SetValue(kYConventionKey, to == YConvention::NorthToSouth ? kNorthToSouthValue : kSouthToNorthValue);
    }
    return converted;
}

Workspace::CentreTexts Workspace::FillCentre(const std::string& xText, const std::string& yText)
{
    return HasTemplate() ? m_placement.FillCentre(xText, yText, Template()) : CentreTexts();
}

ReportLines Workspace::ChooseAnchor(std::size_t positionIndex)
{
    const ChangeScope scope(*this);
    // Valid indexes run from 0 to PositionCount() - 1: with 4 positions, 3 is accepted and 4 gives
    // no lines and leaves the anchor alone.
    if (!HasTemplate() || positionIndex >= Template().PositionCount()) {
        return {};
    }
    // This only sets a flag; the scene is built when the scope closes, after the anchor below has
    // been chosen.
    SceneChanged();
    return {m_placement.ChooseAnchor(Template().PositionAt(positionIndex))};
}

ReportLines Workspace::UseBoxCentre()
{
    const ChangeScope scope(*this);
    const std::optional<ReportLine> line = m_placement.UseBoxCentre();
    // No line means no anchor was chosen, so there is nothing to report or to rebuild.
    if (!line) {
        return {};
    }
    SceneChanged();
    return {*line};
}

PointLineResult Workspace::MakePoints(const PointFields& fields)
{
    const ChangeScope scope(*this);
    PointLineResult made = m_points.Make(fields);
    // A refused line keeps the points made before, so the scene is still right and the window is
    // not told.
    if (made.outcome.ok) {
        SceneChanged();
    }
    return made;
}

ReportLines Workspace::DumpPoints() const
{
    const std::string pointsFile = m_config ? m_config->GetValue(configkey::kPointsFile.name) : std::string();
    Outcome written = WritePointsFile(PointsFilePath(m_outputDirectory, pointsFile), m_points.Lines());
    // The missing setting is given as the reason only when the write failed and no name was
    // configured; with a name set, the reason from the write itself stands.
    if (!written.ok && pointsFile.empty()) {
        written.SetReason("[POINTS_FILE] is not set in the configuration");
    }
    return written.lines;
}

// Marks the scene as changed even when the fields are the same, so each call outside another scope
// ends in the callback. Calling it unconditionally from that callback would go round without end.
void Workspace::SetPreviewFields(PreviewFields fields)
{
    const ChangeScope scope(*this);
    m_previewFields = std::move(fields);
    SceneChanged();
}

// With a template loaded, Enter in the path field does nothing until RESET, although Open itself
// would replace the template. The point line's fields need no template, so they give MakePoints in
// every state.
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
