/*
 * Wires the main window's controls to a Workspace and shows its answers in the status list, the
 * fields and the preview. A handler collects field texts as UTF-8, calls the workspace and passes
 * the report lines to Show, which also refreshes which controls are enabled. Scene and template
 * changes come back through a callback into OnWorkspaceChanged, so handlers do not redraw the
 * preview themselves. Two flags steer the text signals: m_filling tells a value filled in by the
 * window from a typed one, and m_holdPreview lets two fields change with one redraw. Start-up
 * order matters: signals and the callback are connected before the workspace starts, and
 * remembered state is restored after that.
 */
#include "ui/CKestrovanDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include <array>
#include <cmath>
#include <utility>

#include "points/PointLine.h"
#include "preview/MapPicture.h"
#include "text/FieldNumber.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"
#include "ui/AppIcon.h"
#include "ui/ControlLookup.h"
#include "ui/ControlText.h"
#include "ui/FileChooser.h"
#include "ui/FileWatcher.h"
#include "ui/LineListModel.h"
#include "ui/MapDialog.h"
#include "ui/MapLoader.h"
#include "ui/NamesDialog.h"
#include "ui/PositionFieldPair.h"
#include "ui/PreviewPane.h"
#include "ui/ProgramLocation.h"
#include "ui/StaysDialog.h"
#include "ui/WindowMemory.h"
#include "ui_CKestrovanDlg.h"

namespace kestrovan {

namespace {

// Begins with a space because it is appended straight to the end of another sentence, both in the
// table below and in DescribeFields.
constexpr const char* kCentrePasteHint =
    " A position pasted into either centre field, such as [6120.5, 10250.25, 0], fills both.";
constexpr const char* kOriginPasteHint = " A position pasted into Origin X or Origin Y fills both.";
// The dynamic property a refused number field carries, beside its red frame.
constexpr const char* kRefusedProperty = "refused";

struct FieldToolTip
{
    // The control's object name from the .ui file, by which it is looked up at run time; renaming
    // the control there means changing this text too.
    const char* name;
    const char* text;
    const char* pasteHint;
};

// Every field's unit and convention; that of the new centre's Y depends on the convention and is made apart.
constexpr FieldToolTip kFieldToolTips[] = {
    {"templatePathEdit",
     "The template the copies are made from. Choose Template, drop a .sqf file on the window, or type its path and "
     "press Enter.",
     ""},
    {"newXEdit", "Script X of the new centre, in metres; it grows to the east.", kCentrePasteHint},
    {"rotationEdit", "Degrees clockwise, as seen from above with north up. Empty: no turn.", ""},
    {"originXEdit", "Script X of the line's origin, in metres; it grows to the east.", kOriginPasteHint},
    {"originYEdit", "Script Y of the line's origin, in metres; it grows to the north.", kOriginPasteHint},
    {"distanceEdit", "Metres from one point to the next; more than 0.", ""},
    {"angleEdit", "Bearing in degrees, clockwise from north: 90 is east, -90 is west; at most 180.", ""},
    {"pointCountEdit", "How many points to list, 1 to 100000.", ""},
};

// Shift+Return or Ctrl+Return gives false and goes on to the field. The keypad's Enter arrives
// with KeypadModifier set, so that one modifier is masked out before the comparison; without this
// the keypad key would not match.
bool IsEnterKey(const QKeyEvent& key)
{
    // The keys with which a dialog presses its default button.
    return (key.key() == Qt::Key_Return && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

// Gives the tip to the field's label as well, when it has one, so hovering over either explains
// the field. The control itself is dereferenced unchecked, so the name must exist in the dialog.
void SetToolTip(const QWidget& dialog, const char* name, const QString& text)
{
    FindControl(dialog, name)->setToolTip(text);
    if (QLabel* label = FindLabelOf(dialog, name)) {
        label->setToolTip(text);
    }
}

// The workspace and the text helpers work in UTF-8 while Qt's controls hold UTF-16; field texts
// cross that border here.
std::string TextOf(const QLineEdit& edit)
{
    return Utf16ToUtf8(edit.text());
}

} // namespace

CKestrovanDlg::CKestrovanDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::CKestrovanDlg>())
{
    m_ui->setupUi(this);
    setWindowIcon(ApplicationIcon());
    // The model is a child of the list that shows it, so it is destroyed with the list.
    m_ui->pointsList->setModel(new LineListModel(m_ui->pointsList));
    setMinimumSize(minimumSizeHint());

    connect(m_ui->chooseTemplateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnChooseTemplate);
    connect(m_ui->generateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnGenerate);
    connect(m_ui->resetButton, &QPushButton::clicked, this, &CKestrovanDlg::OnReset);
    connect(m_ui->makePointsButton, &QPushButton::clicked, this, &CKestrovanDlg::OnMakePoints);
    connect(m_ui->dumpToFileButton, &QPushButton::clicked, this, &CKestrovanDlg::OnDumpToFile);
    connect(m_ui->generateAtPointsButton, &QPushButton::clicked, this, &CKestrovanDlg::OnGenerateAtPoints);
    connect(m_ui->heightsBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CKestrovanDlg::OnCopyStyleChanged);
    connect(m_ui->uniqueNamesBox, &QCheckBox::toggled, this, &CKestrovanDlg::OnCopyStyleChanged);
    connect(m_ui->moveLookAlikesBox, &QCheckBox::toggled, this, &CKestrovanDlg::OnMoveLookAlikesToggled);
    connect(m_ui->turnWithLineBox, &QCheckBox::toggled, this, &CKestrovanDlg::UpdatePreviewCopy);
    connect(m_ui->statusList, &QListWidget::itemDoubleClicked, this, &CKestrovanDlg::OnStatusLineActivated);
    PreviewPane* pane = m_ui->preview;
    connect(pane, &PreviewPane::CopyDragStarted, this, &CKestrovanDlg::OnCopyDragStarted);
    connect(pane, &PreviewPane::CopyDragged, this, &CKestrovanDlg::OnCopyDragged);
    connect(pane, &PreviewPane::CopyNudged, this, &CKestrovanDlg::OnCopyNudged);
    connect(pane, &PreviewPane::TurnDragged, this, &CKestrovanDlg::OnTurnDragged);
    connect(pane, &PreviewPane::AnchorChosen, this, &CKestrovanDlg::OnAnchorChosen);
    connect(pane, &PreviewPane::AnchorCleared, this, &CKestrovanDlg::OnAnchorCleared);
    connect(m_ui->mapButton, &QPushButton::clicked, this, &CKestrovanDlg::OnChooseMap);
    // Created as a child of the dialog, which deletes it; the same holds for the file watcher
    // below.
    m_mapLoader = new MapLoader(this);
    connect(m_mapLoader, &MapLoader::Read, this, &CKestrovanDlg::OnMapRead);
    // CLOSE ends the modal run as Escape does. Being the default button, Enter presses it wherever a field does not
    // take Enter for its own command.
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // The lambda asks for the Y rule at each call instead of keeping a copy, so a position pasted
    // after a change of convention is written in the convention then in force.
    m_centreFields = new PositionFieldPair(*m_ui->newXEdit, *m_ui->newYEdit,
                                           [this](float scriptY) { return m_work.TypedYRule().TypedText(scriptY); });
    m_originFields = new PositionFieldPair(*m_ui->originXEdit, *m_ui->originYEdit, &FloatFieldText);

    // A line edit takes dropped text itself, so the dialog looks at what is dragged onto its fields first.
    setAcceptDrops(true);
    // The dialog filters its own events too, so a drop beside the fields takes the same path
    // through TakeTemplateDrag as a drop on one of them.
    installEventFilter(this);
    // Has to run after setupUi, which creates the fields. The template path is left out of the
    // number check because it holds text, not a number.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->installEventFilter(this);
        if (edit != m_ui->templatePathEdit) {
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkNumberField(*edit); });
        }
    }
    // A centre the user typed or pasted is theirs; one the window filled in follows the template.
    connect(m_ui->newXEdit, &QLineEdit::textChanged, this, [this] {
        // Only an edit made while m_filling is off makes the X centre the user's own. Each axis is
        // marked separately, so typing X leaves a prefilled Y following the template.
        if (!m_filling) {
            m_work.CentreTyped(Workspace::Axis::X);
        }
    });
    connect(m_ui->newYEdit, &QLineEdit::textChanged, this, [this] {
        if (!m_filling) {
            m_work.CentreTyped(Workspace::Axis::Y);
        }
    });
    // The copy in the preview follows every character typed into the fields that place it.
    for (QLineEdit* edit : {m_ui->newXEdit, m_ui->newYEdit, m_ui->rotationEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &CKestrovanDlg::UpdatePreviewCopy);
    }

    // An editor may save a file in several steps; the file is read again once it has been quiet for a moment.
    m_templateWatcher = new FileWatcher(kReloadPauseMs, this);
    connect(m_templateWatcher, &FileWatcher::changed, this, &CKestrovanDlg::OnTemplateChangedOnDisk);

    // Set before Start, so that a change reported during the start already reaches the window.
    m_work.SetChangedCallback([this](Workspace::Change change) { OnWorkspaceChanged(change); });
    Show(m_work.Start(DirectoryPart(ProgramLocation::ExecutablePath())));
    // Needs the started workspace, which says whether north to south is offered and which
    // convention applies. The box reports through activated, which Qt emits for a user's choice
    // and not for setCurrentIndex, so filling it does not run OnYConventionChosen.
    FillYConventionBox();
    connect(m_ui->yConventionBox, qOverload<int>(&QComboBox::activated), this, &CKestrovanDlg::OnYConventionChosen);
    if (m_work.Config() != nullptr) {
        // Restore sets the controls and also returns the last template folder, which
        // ChooseTemplateFile later starts from.
        m_work.SetLastTemplateFolder(WindowMemory::Restore(*this, StateFilePath(), *m_work.Config()));
        m_work.SetKeptNames(WindowMemory::RestoreKeptNames(StateFilePath()));
        const WindowMemory::RememberedMap map = WindowMemory::RestoreMap(StateFilePath());
        if (!map.path.isEmpty()) {
            double metres = 0.0;
            if (ReadMapSize(Utf16ToUtf8(map.size), metres)) {
                // Noted before the picture has been read, so that closing the window during the
                // reading still remembers the map. OnMapRead clears both texts if the reading
                // fails.
                m_mapPath = map.path;
                m_mapSize = map.size;
                LoadMap(map.path, metres, true);
            } else {
                Show({{ReportLine::Kind::Warning, status::kNoMapPrefix + Utf16ToUtf8(map.path) +
                                                      ": the terrain size remembered is not a size in metres: \"" +
                                                      Utf16ToUtf8(map.size) + "\""}});
            }
        }
    }
    // Called directly because the boxes signal only when their value changes: restored settings
    // equal to the ones from the .ui file would otherwise not reach the workspace.
    OnCopyStyleChanged();
    DescribeFields();
}

// Defined here and not in the header, because unique_ptr needs the complete Ui::CKestrovanDlg to
// delete it and the header only declares that class.
CKestrovanDlg::~CKestrovanDlg() = default;

std::string CKestrovanDlg::StateFilePath() const
{
    // The folder and file name are joined as they are, with no separator added in between. An
    // empty folder gives an empty path, not a bare file name that would land in the working
    // directory.
    const std::string folder = m_work.StateFolder();
    return folder.empty() ? std::string() : folder + WindowMemory::kStateFileName;
}

// QDialog's accept and reject both end here, so CLOSE, Enter and Escape all save the same way.
void CKestrovanDlg::done(int result)
{
    // Without a loaded configuration nothing is kept, as a failed start should not leave files behind.
    if (m_work.Config() != nullptr && m_work.Config()->ProgramConfigLoaded()) {
        // A centre filled in from a template is not the user's, and is not brought back as if typed.
        std::vector<std::string> notKept;
        if (m_work.CentrePrefilled(Workspace::Axis::X)) {
            notKept.push_back("newXEdit");
        }
        if (m_work.CentrePrefilled(Workspace::Axis::Y)) {
            notKept.push_back("newYEdit");
        }
        // A failed save is reported in the status list but does not keep the window open: Finish
        // and QDialog::done still run.
        if (!WindowMemory::Remember(*this, StateFilePath(), m_work.LastTemplateFolder(), notKept,
                                    {m_mapPath, m_mapSize}, m_work.KeptNames())) {
            Show({{ReportLine::Kind::Error, status::kCannotSaveWindowState + StateFilePath()},
                  {ReportLine::Kind::Reason, CreateFailureReason(StateFilePath(), true)}});
        }
        Show(m_work.Finish());
    }
    QDialog::done(result);
}

void CKestrovanDlg::OnChooseTemplate()
{
    OpenPath(ChooseTemplateFile());
}

void CKestrovanDlg::OnReset()
{
    m_work.Reset();
    // Reset hands back no lines to show, so the controls are refreshed directly instead of through
    // Show.
    Refresh();
}

void CKestrovanDlg::OnGenerate()
{
    Show(m_work.Generate(CentreTexts()));
}

void CKestrovanDlg::OnMakePoints()
{
    // The order must match the members of PointFields: origin X, origin Y, distance, angle, count.
    // All five are texts, so the compiler would not notice two swapped ones.
    const PointFields fields{TextOf(*m_ui->originXEdit), TextOf(*m_ui->originYEdit), TextOf(*m_ui->distanceEdit),
                             TextOf(*m_ui->angleEdit), TextOf(*m_ui->pointCountEdit)};
    PointLineResult made = m_work.MakePoints(fields);
    // The points list keeps only points, so that Dump to File never writes a refusal.
    Show(made.outcome.lines);
    // After a refusal the earlier points stay in the list; the reason stands in the status list.
    if (made.outcome.ok) {
        ShowListLines(*m_ui->pointsList, std::move(made.lines));
        // The copies at the new points turn as the Angle field says now.
        UpdatePreviewCopy();
    }
}

void CKestrovanDlg::OnDumpToFile()
{
    Show(m_work.DumpPoints());
}

void CKestrovanDlg::OnTemplateChangedOnDisk()
{
    // The watch is set again before the file is read, so that no time passes between the reading
    // and the new watch in which a further save could go unnoticed.
    WatchTemplate();
    Show(m_work.ReloadIfChanged());
}

void CKestrovanDlg::OnYConventionChosen(int index)
{
    // The convention comes from the item's data, not its position: when north to south is not
    // offered, index 0 is south to north.
    const auto convention = static_cast<YConvention>(m_ui->yConventionBox->itemData(index).toInt());
    // The same place in the other convention; a value filled in from the template stays filled in.
    const bool filling = m_filling;
    // Setting the text fires textChanged, which marks Y as typed unless m_filling is on. A
    // prefilled Y is therefore converted with the flag on and stays prefilled, while a typed one
    // stays the user's. The former value is put back afterwards.
    m_filling = m_work.CentrePrefilled(Workspace::Axis::Y);
    m_ui->newYEdit->setText(Utf8ToUtf16(m_work.SwitchConvention(convention, TextOf(*m_ui->newYEdit))));
    m_filling = filling;
    // The tooltips and the preview's Y rule depend on the convention, so they are renewed after
    // the switch. The preview update that follows also covers a Y text that did not change, such
    // as an empty one, for which no textChanged arrives.
    DescribeFields();
    UpdatePreviewCopy();
}

void CKestrovanDlg::EnableGenerateAtPoints()
{
    m_ui->generateAtPointsButton->setEnabled(m_work.HasTemplate() && m_work.HasPointLine());
}

void CKestrovanDlg::OnCopyStyleChanged()
{
    // The position in the Heights box is cast straight to HeightMode, so the items in the .ui file
    // must stand in the order of the enum's values.
    m_work.SetCopyStyle(static_cast<HeightMode>(m_ui->heightsBox->currentIndex()), m_ui->uniqueNamesBox->isChecked());
}

void CKestrovanDlg::OnMoveLookAlikesToggled(bool move)
{
    Show(m_work.SetMoveLookAlikes(move));
}

void CKestrovanDlg::OnGenerateAtPoints()
{
    Show(m_work.GenerateAtPoints(CentreTexts(), TextOf(*m_ui->angleEdit), m_ui->turnWithLineBox->isChecked()));
}

void CKestrovanDlg::OnStatusLineActivated(QListWidgetItem* item)
{
    const std::string text = Utf16ToUtf8(item->text());
    // Name reports are looked for first, by their text and whatever their kind, because they open
    // a dialog of their own. The other lines are told apart by the kind stored with the item.
    if (m_work.HasTemplate() && IsNameReportLine(text)) {
        NamesDialog names(this, m_work.Names(), m_work.KeptOfTemplate());
        // The workspace is called only if the dialog was accepted with a different set of kept
        // names; closing it unchanged adds no lines.
        if (names.exec() == QDialog::Accepted && names.Kept() != m_work.KeptOfTemplate()) {
            Show(m_work.KeepNames(names.Kept()));
        }
        return;
    }
    // The kind the line was made with, as the list marks it.
    const auto kind = static_cast<ReportLine::Kind>(item->data(kReportKindRole).toInt());
    // Errors, reasons and plain information have no details to open, and without a template there
    // are no lines to list.
    if (!m_work.HasTemplate() || (kind != ReportLine::Kind::Warning && kind != ReportLine::Kind::Note)) {
        return;
    }
    // Headings are listed when the rotation field turns the copy, as Generate's warning counts them then.
    const std::optional<BaseMotion> motion = m_work.PreviewMotion(CentreTexts());
    LookAlikeTicks ticks;
    ticks.offered = m_work.LookAlikes().move;
    ticks.lines = m_work.LookAlikeLines();
    ticks.kept = m_work.LookAlikes().kept;
    // Runs while the dialog is in use: a tick is applied to the workspace at once, and the lines
    // as they stand afterwards go back to the dialog, so its list agrees with the new choice.
    ticks.choose = [this](std::uint32_t number, bool moves) {
        Show(m_work.SetLookAlikeMoves(number, moves));
        return m_work.LookAlikeLines();
    };
    // Headings are asked for only when the fields give a motion and that motion turns; fields that
    // cannot be read count as no turn.
    StaysDialog::Show(this, m_work.TemplateFilePath(), m_work.DetailLines(motion && !motion->rotation.IsNone()), ticks);
}

void CKestrovanDlg::OnCopyDragStarted()
{
    // Keeps the texts for the whole drag. OnCopyDragged measures each step from them, so its
    // offsets are totals since the start: 5 m and then 8 m east ends at 8, not 13.
    m_dragStart = CentreTexts();
}

void CKestrovanDlg::OnCopyDragged(double east, double north)
{
    // From the fields as the drag found them, so that rounding each step to a hundredth never adds up.
    if (const std::optional<CentreFields> moved =
            m_work.MovedCentre(m_dragStart.value_or(CentreTexts()), east, north)) {
        TypeCentre(*moved);
    }
}

void CKestrovanDlg::OnCopyNudged(double east, double north)
{
    // Unlike a drag, each nudge starts from the fields as they are now, so repeated nudges add up.
    // Fields from which no centre can be made give no value, and nothing is changed.
    if (const std::optional<CentreFields> moved = m_work.MovedCentre(CentreTexts(), east, north)) {
        TypeCentre(*moved);
    }
}

void CKestrovanDlg::OnTurnDragged(double degrees)
{
    // Whole degrees only: 44.6 and 45.4 both become "45", and the second leaves the field and its
    // cursor alone.
    const QString text = QString::number(static_cast<int>(std::lround(degrees)));
    if (m_ui->rotationEdit->text() != text) {
        m_ui->rotationEdit->setText(text);
    }
}

void CKestrovanDlg::OnAnchorChosen(int positionIndex)
{
    // A negative index means no position. Cast to size_t it would turn into a huge number, so it
    // is stopped before the cast.
    if (positionIndex >= 0) {
        Show(m_work.ChooseAnchor(static_cast<std::size_t>(positionIndex)));
        ShowAnchor();
    }
}

void CKestrovanDlg::OnAnchorCleared()
{
    Show(m_work.UseBoxCentre());
    ShowAnchor();
}

void CKestrovanDlg::ShowAnchor()
{
    // A centre filled in from the template stands where the anchor is, so that the copy stays in place.
    FillCentreFields();
    // FillCentreFields holds the preview back while it writes, so the copy is brought up to date
    // here, once.
    UpdatePreviewCopy();
}

void CKestrovanDlg::FillCentreFields()
{
    // In the fields' own conventions, and exact: Generate without edits makes a copy in place. The fields that
    // the user typed keep their text.
    const Workspace::CentreTexts texts = m_work.FillCentre(TextOf(*m_ui->newXEdit), TextOf(*m_ui->newYEdit));
    // Both flags are needed: m_filling keeps these values from counting as typed, and
    // m_holdPreview stops a redraw with the new X beside the old Y.
    m_filling = true;
    m_holdPreview = true;
    // An axis without a value here is one the user typed, and its field is left untouched.
    if (texts.x) {
        m_ui->newXEdit->setText(Utf8ToUtf16(*texts.x));
    }
    if (texts.y) {
        m_ui->newYEdit->setText(Utf8ToUtf16(*texts.y));
    }
    m_holdPreview = false;
    m_filling = false;
}

void CKestrovanDlg::TypeCentre(const CentreFields& fields)
{
    // m_filling stays off here on purpose of the typed marks: a centre moved in the preview counts
    // as the user's, on each axis whose text changes. Only the preview is held, so the copy does
    // not jump through a place with the new X and the old Y.
    m_holdPreview = true;
    m_ui->newXEdit->setText(Utf8ToUtf16(fields.x));
    m_ui->newYEdit->setText(Utf8ToUtf16(fields.y));
    m_holdPreview = false;
    UpdatePreviewCopy();
}

void CKestrovanDlg::OnChooseMap()
{
    const MapDialog::Answer answer = MapDialog::Ask(this, QDir::toNativeSeparators(m_mapPath), m_mapSize);
    switch (answer.choice) {
    case MapDialog::Answer::Choice::Cancel:
        return;
    case MapDialog::Answer::Choice::Remove:
        // Cancelled before the map is cleared, because a reading that reached OnMapRead later
        // would set the picture, path and size again.
        m_mapLoader->Cancel();
        m_ui->preview->ClearMap();
        m_mapPath.clear();
        m_mapSize.clear();
        return;
    case MapDialog::Answer::Choice::Use:
        break;
    }
    double metres = 0.0;
    // The size is checked before the path, so an answer with both wrong reports the size. Either
    // refusal leaves the current map in place.
    if (!ReadMapSize(Utf16ToUtf8(answer.sizeText), metres)) {
        Show({{ReportLine::Kind::Error,
               "Error: Terrain size is not a size in metres above 0: \"" + Utf16ToUtf8(answer.sizeText) + "\"."}});
        return;
    }
    if (answer.path.isEmpty()) {
        Show({{ReportLine::Kind::Error, status::kCannotReadMap}, {ReportLine::Kind::Reason, "no picture was chosen"}});
        return;
    }
    // Made absolute so that the remembered path does not depend on the folder the program is
    // started from. m_mapPath and m_mapSize change only when OnMapRead gets a picture.
    LoadMap(QFileInfo(answer.path).absoluteFilePath(), metres, false);
}

void CKestrovanDlg::LoadMap(const QString& path, double sizeMetres, bool atStartUp)
{
    // Set before the loading starts, because OnMapRead uses it to choose between a warning and an
    // error.
    m_mapAtStartUp = atStartUp;
    m_mapLoader->Load(path, sizeMetres);
}

void CKestrovanDlg::OnMapRead(const MapReading& reading)
{
    if (!reading.image) {
        if (m_mapAtStartUp) {
            // The remembered picture is gone or broken: the window starts without it and forgets it.
            Show({{ReportLine::Kind::Warning, status::kNoMapPrefix + reading.reason}});
            // Clearing both texts is what makes done store no map, so the next start does not try
            // the same picture again.
            m_mapPath.clear();
            m_mapSize.clear();
        } else {
            // The map in use, if any, stays.
            Show({{ReportLine::Kind::Error, status::kCannotReadMap}, {ReportLine::Kind::Reason, reading.reason}});
        }
        return;
    }
    const QString path = QDir::toNativeSeparators(reading.path);
    m_ui->preview->SetMap(reading.image, MapPicture{Utf16ToUtf8(path), reading.sizeMetres});
    // Up to 12 significant digits: 1234567 stays "1234567", where Qt's default of 6 would give
    // "1.23457e+06". This text is also what the next start reads back as the size.
    const QString size = QString::number(reading.sizeMetres, 'g', 12);
    // A remembered map that loads as expected adds no line to the status list.
    if (!m_mapAtStartUp) {
        Show({{ReportLine::Kind::Info, "Map: " + Utf16ToUtf8(path) + ", 0 to " + Utf16ToUtf8(size) + " m."}});
    }
    m_mapPath = path;
    m_mapSize = size;
}

void CKestrovanDlg::Show(const ReportLines& lines)
{
    for (const ReportLine& line : lines) {
        AddReportLine(*m_ui->statusList, line);
    }
    // Reports usually follow a change of state, so the enabled controls are brought into line in
    // the same call. Showing an empty list is therefore still useful.
    Refresh();
}

void CKestrovanDlg::Refresh()
{
    const bool loaded = m_work.HasTemplate();
    const bool ready = m_work.CanChooseTemplate();
    // The path field stays usable with a template loaded even if another cannot be chosen, whereas
    // the button below depends on being able to choose.
    m_ui->templatePathEdit->setEnabled(ready || loaded);
    m_ui->newXEdit->setEnabled(loaded);
    m_ui->newYEdit->setEnabled(loaded);
    m_ui->yConventionBox->setEnabled(loaded || ready);
    m_ui->rotationEdit->setEnabled(loaded);
    m_ui->chooseTemplateButton->setEnabled(ready);
    m_ui->generateButton->setEnabled(loaded);
    m_ui->resetButton->setEnabled(loaded);
    EnableGenerateAtPoints();
}

void CKestrovanDlg::OnWorkspaceChanged(Workspace::Change change)
{
    const bool newTemplate = change == Workspace::Change::Template;
    // Another template is seen whole again.
    m_ui->preview->SetScene(m_work.Scene(), newTemplate);
    // Scene changes stop here. UpdatePreviewCopy below can itself cause one through the workspace,
    // and without this return the two would keep calling each other.
    if (!newTemplate) {
        return;
    }
    const bool loaded = m_work.HasTemplate();
    m_ui->templatePathEdit->setText(Utf8ToUtf16(m_work.TemplateFilePath()));
    if (loaded) {
        // From the one reading the dots come from, so a dot and its line cannot disagree.
        m_ui->preview->SetPositionLines([this](std::size_t index) -> std::optional<ParsedTemplate::Position> {
            const ParsedTemplate& parsed = m_work.Template();
            // The preview asks by index when it needs a line, so the index is checked against the
            // template loaded at that moment.
            if (index >= parsed.PositionCount()) {
                return std::nullopt;
            }
            return parsed.PositionAt(index);
        });
    } else {
        m_ui->preview->SetPositionLines({});
    }
    // The fields are filled before UpdatePreviewCopy reads them; in the other order the copy would
    // be drawn from the previous template's centre.
    if (loaded) {
        FillCentreFields();
    }
    WatchTemplate();
    UpdatePreviewCopy();
}

void CKestrovanDlg::OpenPath(const std::string& path)
{
    Show(m_work.Open(path));
}

std::string CKestrovanDlg::ChooseTemplateFile()
{
    // The folder of the last template, while it is there.
    const QString folder = Utf8ToUtf16(m_work.LastTemplateFolder());
    // A remembered folder that has since been removed gives an empty directory, and the chooser
    // gets no starting folder.
    const QString directory = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
    // Qt's dialogs answer with '/'; the status lines show the platform's separator, and so does the path field.
    return Utf16ToUtf8(QDir::toNativeSeparators(
        FileChooser::GetOpenFileName(this, directory, QString::fromLatin1(FileChooser::kTemplateFilter))));
}

void CKestrovanDlg::WatchTemplate()
{
    // With no template loaded an empty path is handed over, in place of the file watched before.
    m_templateWatcher->Watch(m_work.HasTemplate() ? Utf8ToUtf16(m_work.TemplateFilePath()) : QString());
}

void CKestrovanDlg::FillYConventionBox()
{
    QComboBox& box = *m_ui->yConventionBox;
    box.clear();
    if (m_work.NorthToSouthOffered()) {
        box.addItem(QString::fromLatin1(Placement::kNorthToSouthLabel), static_cast<int>(YConvention::NorthToSouth));
    }
    box.addItem(QString::fromLatin1(Placement::kSouthToNorthLabel), static_cast<int>(YConvention::SouthToNorth));
    // Looked up by the stored value, since the index of south to north is 1 with both items and 0
    // when it is alone.
    box.setCurrentIndex(box.findData(static_cast<int>(m_work.Convention())));
}

void CKestrovanDlg::DescribeFields()
{
    for (const FieldToolTip& tip : kFieldToolTips) {
        SetToolTip(*this, tip.name, QString::fromUtf8(tip.text) + QString::fromUtf8(tip.pasteHint));
    }
    QString yToolTip;
    const YRule rule = m_work.TypedYRule();
    if (rule.countsFromNorth) {
        // Copied to a double so that the lambda below compares in the type the text is read back
        // in: the shortest text that reads back as exactly this value is shown.
        const double origin = rule.origin;
        const QString originText =
            Utf8ToUtf16(ShortestDecimalText(origin, [origin](double read) { return read == origin; }));
        // One arg call replaces both %1 markers. With an origin of 10240 the tip starts "Script Y
        // = 10240 − typed value", so a typed 240 means script Y 10000.
        yToolTip = QStringLiteral("Script Y = %1 \u2212 typed value, in metres: the typed Y counts southwards from "
                                  "script Y %1.")
                       .arg(originText);
    } else {
        yToolTip = QStringLiteral("Script Y = typed value, in metres: the typed Y grows to the north, as the "
                                  "script's own Y does.");
    }
    yToolTip += QString::fromUtf8(kCentrePasteHint);
    m_ui->newYEdit->setToolTip(yToolTip);
    m_ui->yConventionBox->setToolTip(yToolTip);
    // The preview gets the same rule the tooltip describes, so that both speak of Y in one
    // convention.
    m_ui->preview->SetYRule(rule);
}

CentreFields CKestrovanDlg::CentreTexts() const
{
    // The order is X, Y, rotation, as CentreFields declares them; all three are plain texts, so a
    // swap would compile.
    return {TextOf(*m_ui->newXEdit), TextOf(*m_ui->newYEdit), TextOf(*m_ui->rotationEdit)};
}

void CKestrovanDlg::UpdatePreviewCopy()
{
    // Whoever holds the preview has to call this again after letting go, because updates that
    // arrive in the meantime are dropped, not queued.
    if (m_holdPreview) {
        return;
    }
    // The workspace builds the copy and the copies at the points, and says when the scene changed.
    m_work.SetPreviewFields({CentreTexts(), TextOf(*m_ui->angleEdit), m_ui->turnWithLineBox->isChecked()});
}

// Runs at every change of the text, typed or set by the window. The point count and the rotation
// are read by their own stricter readers; the other fields need only hold a number.
void CKestrovanDlg::MarkNumberField(QLineEdit& edit)
{
    const std::string text = TextOf(edit);
    bool reads = false;
    if (&edit == m_ui->pointCountEdit) {
        // The field name is left empty because only the outcome is used here, not the message it
        // would appear in.
        reads = ReadFieldCount(std::string(), text).outcome.ok;
    } else if (&edit == m_ui->rotationEdit) {
        // Framed by the rule Generate refuses it by: a number beyond an angle too.
        reads = ReadFieldAngle(std::string(), text).outcome.ok;
    } else {
        reads = FieldHoldsNumber(text);
    }
    // An empty or blank field is not framed: it is unfilled, not wrong.
    const bool refused = !TrimWhiteSpace(text).empty() && !reads;
    // The property remembers the last state, so the style sheet is set only when the frame appears
    // or goes. Before the first refusal it is unset, which reads as false.
    if (edit.property(kRefusedProperty).toBool() == refused) {
        return;
    }
    edit.setProperty(kRefusedProperty, refused);
    edit.setStyleSheet(refused ? QStringLiteral("QLineEdit { border: 2px solid #d32f2f; border-radius: 2px; }")
                               : QString());
}

QString CKestrovanDlg::DraggedTemplate(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls()) {
        return QString();
    }
    const QList<QUrl> urls = data->urls();
    // Several files at once are turned down as a whole instead of one being picked, and so are
    // addresses that are not local files.
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return QString();
    }
    const QString path = urls.front().toLocalFile();
    return path.endsWith(QStringLiteral(".sqf"), Qt::CaseInsensitive) ? path : QString();
}

// True means the event is dealt with and must not reach the widget. False leaves drags without a
// single .sqf file, such as plain text, to the field's own handling.
bool CKestrovanDlg::TakeTemplateDrag(QEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, which derives from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    const QString path = DraggedTemplate(drag->mimeData());
    if (path.isEmpty()) {
        return false;
    }
    if (!m_work.TakesTemplateFile()) {
        // Refused yet reported as handled: if the event went on, the line edit could insert the
        // file's address as text.
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    // Entering and moving only show that the file would be accepted; it is opened on the drop
    // itself.
    if (event->type() == QEvent::Drop) {
        OpenTemplateFile(path);
    }
    return true;
}

void CKestrovanDlg::OpenTemplateFile(const QString& path)
{
    // A window that could not start has said why; it takes no template.
    if (!m_work.TakesTemplateFile()) {
        return;
    }
    // A relative path, as typed or given on the command line, is resolved against the working
    // directory here, so the workspace gets a full path.
    OpenPath(Utf16ToUtf8(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

// True for each field in the table, even when its command is None, so that Enter there does not go
// on to press the default button, which closes the window.
bool CKestrovanDlg::PressForEnter(QObject* field)
{
    const std::pair<QObject*, Workspace::Field> fields[] = {{m_ui->templatePathEdit, Workspace::Field::TemplatePath},
                                                            {m_ui->newXEdit, Workspace::Field::NewX},
                                                            {m_ui->newYEdit, Workspace::Field::NewY},
                                                            {m_ui->rotationEdit, Workspace::Field::Rotation},
                                                            {m_ui->originXEdit, Workspace::Field::OriginX},
                                                            {m_ui->originYEdit, Workspace::Field::OriginY},
                                                            {m_ui->distanceEdit, Workspace::Field::Distance},
                                                            {m_ui->angleEdit, Workspace::Field::Angle},
                                                            {m_ui->pointCountEdit, Workspace::Field::PointCount}};
    for (const auto& [edit, which] : fields) {
        if (edit != field) {
            continue;
        }
        // A position typed into a position field is shared out first, as leaving the field would do.
        if (field == m_ui->newXEdit || field == m_ui->newYEdit) {
            // Has to come before the command: Enter does not move the focus, so a pasted "[6120.5,
            // 10250.25, 0]" would otherwise still stand whole in one field when Generate reads
            // them.
            m_centreFields->ShareOut(*static_cast<QLineEdit*>(field));
        } else if (field == m_ui->originXEdit || field == m_ui->originYEdit) {
            m_originFields->ShareOut(*static_cast<QLineEdit*>(field));
        }
        switch (m_work.CommandForEnter(which)) {
        case Workspace::EnterCommand::None:
            break;
        case Workspace::EnterCommand::LoadTypedPath: {
            const QString typed = m_ui->templatePathEdit->text().trimmed();
            if (!typed.isEmpty()) {
                OpenTemplateFile(typed);
            }
            break;
        }
        case Workspace::EnterCommand::Generate:
            // Clicking the button instead of calling the handler respects its state: a disabled
            // button ignores click, so nothing is generated without a template.
            m_ui->generateButton->click();
            break;
        case Workspace::EnterCommand::MakePoints:
            m_ui->makePointsButton->click();
            break;
        }
        return true;
    }
    return false;
}

bool CKestrovanDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The dialog is watched as well but is not in PressForEnter's table, so Enter outside the
        // fields falls through and presses the default button as usual.
        if (IsEnterKey(*static_cast<QKeyEvent*>(event)) && PressForEnter(watched)) {
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (TakeTemplateDrag(event)) {
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrovan
