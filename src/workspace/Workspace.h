#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "config/ProgramLayout.h"
#include "points/PointLine.h"
#include "preview/PreviewScene.h"
#include "report/CopyJob.h"
#include "template/BaseMotion.h"
#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/ReportLine.h"
#include "workspace/Placement.h"
#include "workspace/PointList.h"
#include "workspace/SceneBuilder.h"
#include "workspace/TemplateSession.h"

namespace kestrovan {

// The configuration key that remembers the convention, and its two values.
inline constexpr const char* kYConventionKey = configkey::kYConvention.name;
inline constexpr const char* kNorthToSouthValue = "north-to-south";
inline constexpr const char* kSouthToNorthValue = "south-to-north";

/**
 * The window's state and rules without the window: the configuration, the loaded template with its report and
 * centre (TemplateSession), the centre fields under the Y convention and the anchor (Placement), the point line
 * (PointList), the numbering of the copies, which controls may be used, what Enter does, and the preview's scene
 * (SceneBuilder). The dialog shows it, hands it the fields' texts, and is told when something changed.
 */
class Workspace
{
public:
    /** Which template controls may be used. */
    enum class Enabling
    {
        InitializationFailed, // all off
        Ready,                // a template can be chosen or dropped
        TemplateLoaded        // a copy can be generated, or RESET pressed
    };
    using Axis = Placement::Axis;
    /** The fields Enter is pressed in. */
    enum class Field
    {
        TemplatePath,
        NewX,
        NewY,
        Rotation,
        OriginX,
        OriginY,
        Distance,
        Angle,
        PointCount
    };
    /** What Enter in a field does. */
    enum class EnterCommand
    {
        None,
        LoadTypedPath,
        Generate,
        MakePoints
    };
    /** What changed, as the window is told it. */
    enum class Change
    {
        Scene,   // the preview's scene: the copy, the anchor, the point line
        Template // the template (loaded, read again, gone), and with it the scene
    };
    using ChangedCallback = std::function<void(Change)>;

    Workspace();
    // Destroying the configuration store writes what the run changed in the program configuration file.
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Called once at the end of every call that changed the template or the scene, with the workspace whole again.
    void SetChangedCallback(ChangedCallback changed) { m_changed = std::move(changed); }

    // Chooses the layout for the program directory (with its final separator), loads the configuration, and reads
    // the directories and the Y convention: the start's status lines.
    ReportLines Start(const std::string& programDirectory);
    // Writes what the run changed into the configuration: the lines of user values it kept, if any, and when the
    // file could not be written "Error: cannot create file: PATH" with the line that says why. Nothing for a start
    // that failed.
    ReportLines Finish();

    const std::string& ProgramDirectory() const { return m_programDirectory; }
    const std::string& DefaultsFilePath() const { return m_layout.defaultsPath; }
    const ProgramLayout& Layout() const { return m_layout; }
    const std::string& LastError() const { return m_lastError; }
    bool ConfigLoaded() const { return m_configLoaded; }
    // The store, or null before Start.
    const ConfigStore* Config() const { return m_config.get(); }
    const std::string& SystemDirectory() const { return m_systemDirectory; }
    const std::string& OutputDirectory() const { return m_outputDirectory; }
    // The folder the window's state file lives in, or empty text when there is no place for it.
    std::string StateFolder() const;

    Enabling State() const { return m_state; }
    bool CanChooseTemplate() const { return m_state == Enabling::Ready; }
    bool HasTemplate() const { return m_state == Enabling::TemplateLoaded; }
    // A template may be dropped or given whenever Choose Template or RESET may be pressed.
    bool TakesTemplateFile() const { return m_state != Enabling::InitializationFailed; }

    // Loads the file as Choose Template does once the user chose it; a loaded template goes first, as RESET does.
    // Empty text is a cancelled choice.
    ReportLines Open(const std::string& path);
    void Reset();
    // Reads the template again when the file changed since it was loaded, or since reading it last failed: the
    // lines to report, none when nothing changed.
    ReportLines ReloadIfChanged();
    const ParsedTemplate& Template() const { return m_session.Template(); }
    const std::string& TemplateFilePath() const { return m_session.Path(); }
    float CenterX() const { return Template().CenterX(); }
    float CenterY() const { return Template().CenterY(); }
    std::int32_t OutputFileNumber() const { return m_outputFileNumber; }
    // Counts every change of the loaded template (load, reload, reset).
    std::uint64_t TemplateRevision() const { return m_session.Revision(); }
    const std::string& LastTemplateFolder() const { return m_lastTemplateFolder; }
    void SetLastTemplateFolder(const std::string& folder) { m_lastTemplateFolder = folder; }

    YConvention Convention() const { return m_placement.Convention(); }
    // North-to-South is offered only when the configuration gives its origin.
    bool NorthToSouthOffered() const { return m_placement.Origin().has_value(); }
    // The configured origin, when there is one.
    std::optional<double> Origin() const { return m_placement.Origin(); }
    // The rule that turns the typed Y into the script's Y under the convention in use.
    YRule TypedYRule() const { return m_placement.TypedYRule(); }
    // A centre as the fields hold it, in script coordinates.
    MapPoint ScriptCenter(double x, double typedY) const { return m_placement.ScriptCenter(x, typedY); }
    const char* YLabel() const { return m_placement.YLabel(); }
    // Switches the convention, remembered in the configuration, and gives the Y field's text converted so that it
    // names the same place; a text that is no number stays as it is. Switching to North-to-South without an
    // origin changes nothing.
    std::string SwitchConvention(YConvention to, const std::string& yText);

    // The user typed or pasted into a centre field: its value is the user's from now on.
    void CentreTyped(Axis axis) { m_placement.CentreTyped(axis); }
    // Whether the field's value is the one the workspace filled in from a template.
    bool CentrePrefilled(Axis axis) const { return m_placement.CentrePrefilled(axis); }
    // After a load: the texts for the centre fields that are empty or were filled in from the template before
    // (nullopt keeps what the user typed). They count as filled in.
    using CentreTexts = Placement::CentreTexts;
    CentreTexts FillCentre(const std::string& xText, const std::string& yText);
    // The text to remember of a centre field at exit: empty for a filled-in one, so that a restart cannot bring
    // it back as if typed.
    std::string RememberedCentre(Axis axis, const std::string& text) const
    {
        return m_placement.RememberedCentre(axis, text);
    }

    // The template's position (in the order TemplatePositions gives them) becomes the anchor: the point that goes to
    // the new centre and that the copy turns about, until RESET, another template or UseBoxCentre. The line to
    // report, "Anchor: X , Y, line N.", or none without such a position.
    ReportLines ChooseAnchor(std::size_t positionIndex);
    // Back to the centre of the box: "Anchor: the centre of the box." when an anchor was chosen.
    ReportLines UseBoxCentre();
    const std::optional<MapPoint>& Anchor() const { return m_placement.Anchor(); }
    // The centre fields moved by the metres east and north (a drag of the copy or an arrow key), each in its own
    // convention and rounded to 0.01 m; nullopt while X or Y does not read.
    std::optional<CentreFields> MovedCentre(const CentreFields& fields, double east, double north) const
    {
        return m_placement.MovedCentre(fields, east, north);
    }

    // What a copy adds to heights above the sea, and whether the shared names take the copy's number; the load
    // lines' "Heights:" line speaks of the mode.
    void SetCopyStyle(HeightMode heights, bool uniqueNames);

    // Whether the arrays that look like positions move with the base. A change reads the loaded template again,
    // as a reload does, and gives its lines; without a template it only sets the choice for the next one.
    ReportLines SetMoveLookAlikes(bool move);
    // Keeps one look-alike (by its number in file order, from 0) in place, or moves it again, while the template
    // stays loaded: the template is read again, as a reload does, and its lines are given.
    ReportLines SetLookAlikeMoves(std::uint32_t number, bool moves);
    const LookAlikeChoice& LookAlikes() const { return m_lookAlikes; }
    // Every array of the loaded template that looks like a position, in file order, with whether it moves.
    std::vector<LookAlikeLine> LookAlikeLines() const;
    // The names the user keeps as they are in the copies of each template (by its path), compared without regard
    // to case; with unique names, the loaded template's kept names are left out of the renaming.
    using KeptNameMap = std::map<std::string, std::vector<std::string>>;
    void SetKeptNames(KeptNameMap kept) { m_keptNames = std::move(kept); }
    const KeptNameMap& KeptNames() const { return m_keptNames; }
    // The loaded template's names, in the order first found, and which of them are kept.
    const NameTable& Names() const { return Template().Names(); }
    std::vector<bool> KeptOfTemplate() const;
    // Keeps the loaded template's names marked, renames the others, and says what becomes of them now: the lines
    // about names that loading the template showed.
    ReportLines KeepNames(const std::vector<bool>& kept);

    // Writes the copy the fields ask for, reading the template again first when it changed on disk.
    ReportLines Generate(const CentreFields& fields);
    // Writes one file with the copy Generate would write at every point of the point line made last, each turned
    // by the typed rotation and, when asked, by the line's bearing (the Angle field's text): "File created: PATH"
    // and "Copies: N". Nothing without a template or points.
    ReportLines GenerateAtPoints(const CentreFields& fields, const std::string& angleText, bool turnWithLine);
    // One line for everything the loaded template leaves where it is, "line N: WHAT: REASON", with the headings
    // when asked.
    std::vector<std::string> DetailLines(bool withHeadings) const;
    // How the copy the fields ask for moves the template, or nothing when no template is loaded or a field does
    // not read.
    std::optional<BaseMotion> PreviewMotion(const CentreFields& fields) const;
    // Makes the point line the fields ask for and keeps it: its outcome holds the lines to report (the refusal of
    // each field that does not read, or of the line); a refusal keeps the line made before.
    PointLineResult MakePoints(const PointFields& fields);
    // The point line made last, as the points list shows it.
    const TextLines& PointLines() const { return m_points.Lines(); }
    // Whether a point line was made, without writing out its lines.
    bool HasPointLine() const { return !m_points.Empty(); }
    // Writes the point line's lines to the points file.
    ReportLines DumpPoints() const;
    EnterCommand CommandForEnter(Field field) const;

    // The fields the preview's copies follow: the copy and the copies at the points move with them.
    void SetPreviewFields(PreviewFields fields);
    // The preview's scene, all but the map: the template, the copy the preview fields ask for, the anchor, the
    // point line and the copies at its points.
    const PreviewScene& Scene() const { return m_scene.Scene(); }

private:
    /** Holds the change callback back until the outermost call that changed something returns. */
    class ChangeScope
    {
    public:
        explicit ChangeScope(Workspace& work);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        Workspace& m_work;
    };

    // Reads the template again when it changed on disk since it was loaded: its lines, and false when it no longer
    // reads.
    bool ReloadBeforeCopy(ReportLines& lines, CentreFields& fields);
    // A copy job for the loaded template into the output folder, in the chosen style; the centre and the turn
    // are the caller's.
    CopyJob MakeCopyJob() const;
    // Writes the copy, after the lines so far: the lines with the copy's own.
    ReportLines RunCopy(ReportLines lines, const CopyJob& job);
    // The lines that follow "Template file loaded." or "Template file reloaded.".
    ReportLines LoadLines() const;
    ReportLines ReloadTemplate();
    // How the template is read: which look-alikes move.
    TemplateReadOptions ReadOptions() const;
    void ClearTemplate();
    ReportLines StartFailure(const std::string& error, const std::string& reason);
    // The scene is to be built again and the window told, once the outermost call returns.
    void SceneChanged() { m_sceneChanged = true; }
    void Notify();

    std::string m_programDirectory;
    ProgramLayout m_layout;
    std::unique_ptr<ConfigStore> m_config;
    bool m_configLoaded = false;
    std::string m_lastError;
    std::string m_systemDirectory;
    std::string m_outputDirectory;
    Enabling m_state = Enabling::InitializationFailed;

    TemplateSession m_session;
    Placement m_placement;
    PointList m_points;
    std::int32_t m_outputFileNumber = 0;
    std::string m_lastTemplateFolder;

    HeightMode m_heights = HeightMode::Ground;
    bool m_uniqueNames = false;
    LookAlikeChoice m_lookAlikes; // the arrays it keeps belong to the loaded template
    KeptNameMap m_keptNames;

    PreviewFields m_previewFields;
    SceneBuilder m_scene;
    ChangedCallback m_changed;
    int m_changeDepth = 0;
    bool m_sceneChanged = false;
    std::uint64_t m_notifiedRevision = 0; // the template's revision the window was last told of
};

} // namespace kestrovan
