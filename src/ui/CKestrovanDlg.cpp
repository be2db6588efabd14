#include "ui/CKestrovanDlg.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <utility>

#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "preview/Footprint.h"
#include "preview/TemplatePositions.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"
#include "ui/ControlText.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogResource.h"
#include "ui/FileChooser.h"
#include "ui/PositionFieldPair.h"
#include "ui/PreviewPane.h"
#include "ui/WindowMemory.h"

namespace kestrovan {

namespace {

constexpr const char* kFallbackText = "N/A";
constexpr const char* kNorthToSouthLabel = "North-to-South Y:";
constexpr const char* kSouthToNorthLabel = "South-to-North Y:";
constexpr const char* kCentrePasteHint =
    " A position pasted into either centre field, such as [6120.5, 10250.25, 0], fills both.";
constexpr const char* kOriginPasteHint = " A position pasted into Origin X or Origin Y fills both.";

struct FieldToolTip
{
    int id;
    const char* text;
    const char* pasteHint;
};

// Every field's unit and convention; that of the new centre's Y depends on the configuration and is made apart.
constexpr FieldToolTip kFieldToolTips[] = {
    {control::kTemplatePath,
     "The template the copies are made from. Choose Template, or drop a .sqf file on the window.", ""},
    {control::kNewX, "Script X of the new centre, in metres; it grows to the east.", kCentrePasteHint},
    {control::kRotation, "Degrees clockwise, as seen from above with north up.", ""},
    {control::kOriginX, "Script X of the line's origin, in metres; it grows to the east.", kOriginPasteHint},
    {control::kOriginY, "Script Y of the line's origin, in metres; it grows to the north.", kOriginPasteHint},
    {control::kDistance, "Metres from one point to the next; more than 0.", ""},
    {control::kAngle, "Bearing in degrees, clockwise from north: 90 is east, -90 is west; at most 180.", ""},
    {control::kPointCount, "How many points to list, 1 to 100000.", ""},
};

// The dialog's control with the id, as the widget type that the resource makes of it.
template <typename T> T* Bind(const QWidget& dialog, int id)
{
    T* control = qobject_cast<T*>(FindControl(dialog, id));
    Q_ASSERT(control != nullptr);
    return control;
}

bool IsEnterKey(const QKeyEvent& key)
{
    // The keys with which a dialog presses its default button.
    return (key.key() == Qt::Key_Return && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

void SetToolTip(const QWidget& dialog, int id, const QString& text)
{
    FindControl(dialog, id)->setToolTip(text);
    if (QLabel* label = FindLabelOf(dialog, id)) {
        label->setToolTip(text);
    }
}

} // namespace

CKestrovanDlg::CKestrovanDlg()
{
    m_statusList = Bind<QListWidget>(*this, control::kStatusList);
    m_newXEdit = Bind<QLineEdit>(*this, control::kNewX);
    m_newYEdit = Bind<QLineEdit>(*this, control::kNewY);
    m_rotationEdit = Bind<QLineEdit>(*this, control::kRotation);
    m_templatePathEdit = Bind<QLineEdit>(*this, control::kTemplatePath);
    m_chooseTemplateButton = Bind<QPushButton>(*this, control::kChooseTemplate);
    m_generateButton = Bind<QPushButton>(*this, control::kGenerate);
    m_resetButton = Bind<QPushButton>(*this, control::kReset);
    m_makePointsButton = Bind<QPushButton>(*this, control::kMakePoints);
    m_pointsList = Bind<QListView>(*this, control::kPointsList);
    m_preview = Bind<PreviewPane>(*this, control::kPreview);

    connect(m_chooseTemplateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnChooseTemplate);
    connect(m_generateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnGenerate);
    connect(m_resetButton, &QPushButton::clicked, this, &CKestrovanDlg::OnReset);
    connect(m_makePointsButton, &QPushButton::clicked, this, &CKestrovanDlg::OnMakePoints);
    connect(Bind<QPushButton>(*this, control::kDumpToFile), &QPushButton::clicked, this, &CKestrovanDlg::OnDumpToFile);
    // CLOSE ends the modal run as Escape does. Being the default button, Enter presses it wherever a field does not
    // take Enter for its own command.
    connect(Bind<QPushButton>(*this, control::kClose), &QPushButton::clicked, this, &QDialog::accept);

    m_centreFields = new PositionFieldPair(*m_newXEdit, *m_newYEdit,
                                           [this](float scriptY) { return m_northToSouthOrigin.TypedText(scriptY); });
    m_originFields = new PositionFieldPair(*Bind<QLineEdit>(*this, control::kOriginX),
                                           *Bind<QLineEdit>(*this, control::kOriginY), &FloatFieldText);

    // A line edit takes dropped text itself, so the dialog looks at what is dragged onto its fields first.
    setAcceptDrops(true);
    installEventFilter(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        edit->installEventFilter(this);
    }
    // The copy in the preview follows every character typed into the fields that place it.
    for (QLineEdit* edit : {m_newXEdit, m_newYEdit, m_rotationEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &CKestrovanDlg::UpdatePreviewCopy);
    }

    // An editor may save a file in several steps; the file is read again once it has been quiet for a moment.
    m_templateWatcher = new QFileSystemWatcher(this);
    m_reloadPause = new QTimer(this);
    m_reloadPause->setSingleShot(true);
    m_reloadPause->setInterval(kReloadPauseMs);
    connect(m_templateWatcher, &QFileSystemWatcher::fileChanged, m_reloadPause, qOverload<>(&QTimer::start));
    connect(m_reloadPause, &QTimer::timeout, this, &CKestrovanDlg::OnTemplateChangedOnDisk);

    OnInitDialog();
    m_lastTemplateFolder = WindowMemory::Restore(*this, StateFilePath(), *m_config);
    DescribeFields();
}

CKestrovanDlg::~CKestrovanDlg() = default;

std::string CKestrovanDlg::StateFilePath() const
{
    // Beside the program configuration file; before its name is known, in the folder the layout gives it.
    std::string folder = m_config ? DirectoryPart(m_config->ProgramConfigPath()) : std::string();
    if (folder.empty()) {
        folder = m_layout.programConfigDirectory;
    }
    return folder.empty() || !m_layout.error.empty() ? std::string() : folder + WindowMemory::kStateFileName;
}

void CKestrovanDlg::done(int result)
{
    // Without a loaded configuration nothing is kept, as a failed start should not leave files behind.
    if (m_config && m_config->ProgramConfigLoaded()) {
        if (!WindowMemory::Remember(*this, StateFilePath(), m_lastTemplateFolder)) {
            Report(*m_statusList, status::kCannotSaveWindowState + StateFilePath());
        }
        m_config->WriteProgramConfig();
        for (const std::string& key : m_config->KeptUserValues()) {
            Report(*m_statusList, status::kKeptUserValuePrefix + key + status::kKeptUserValueSuffix);
        }
    }
    EnhancedIOBaseDlg::done(result);
}

void CKestrovanDlg::OnInitDialog()
{
    EnhancedIOBaseDlg::OnInitDialog();
    SetEnablingState(EnablingState::InitializationFailed);

    LoadConfiguration(ChooseProgramLayout(ReadLayoutInputs(m_programDirectory)));
    const ProgramDirectories directories = ResolveProgramDirectories(*m_config, m_layout);
    m_systemDirectory = directories.systemDirectory;
    m_outputDirectory = directories.outputDirectory;
    if (!directories.error.empty()) {
        m_configLoaded = false;
        Report(*m_statusList, directories.error);
        return;
    }
    const std::optional<NorthToSouthOrigin> origin = NorthToSouthOrigin::FromConfig(*m_config);
    if (!origin) {
        m_configLoaded = false;
        Report(*m_statusList, status::kNoNorthToSouthOrigin);
        return;
    }
    m_northToSouthOrigin = *origin;

    Report(*m_statusList, status::kInitOk);
    Report(*m_statusList, LayoutStatusLine(m_layout, m_outputDirectory));
    SetEnablingState(EnablingState::Ready);
    m_outputFileNumber = 0;
}

void CKestrovanDlg::OnChooseTemplate()
{
    m_template = ParsedTemplate();
    m_templateReport = TemplateReport();
    ShowTemplateInPreview();
    SetTemplatePathText(std::string());
    m_templateFilePath = ChooseFile("sqf");
    OpenChosenTemplate();
}

void CKestrovanDlg::OnReset()
{
    StopWatchingTemplate();
    m_template = ParsedTemplate();
    m_templateReport = TemplateReport();
    SetTemplatePathText(std::string());
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    ShowTemplateInPreview();
    SetEnablingState(EnablingState::Ready);
}

void CKestrovanDlg::OnGenerate()
{
    // A template edited since it was loaded is loaded again, so that the copy is made of what is on disk now. One
    // that no longer reads writes nothing, and the template loaded before stays.
    if (ReadFileStamp(m_templateFilePath) != m_templateStamp && !ReloadTemplate()) {
        return;
    }

    const BaseCopyResult result = WriteBaseCopy(RequestFromFields(), m_template, m_outputFileNumber);
    if (result.rotated && result.status == BaseCopyResult::Status::Created) {
        for (const std::string& line : RotationReportLines(m_templateReport)) {
            Report(*m_statusList, line);
        }
    }
    Report(*m_statusList, result.statusLine);
    if (!result.reasonLine.empty()) {
        Report(*m_statusList, result.reasonLine);
    }
}

void CKestrovanDlg::OnMakePoints()
{
    // Reading a field has no side effect, so all five are read first and the core checks them in order.
    const float originX = ReadEditNumber(*this, control::kOriginX);
    const float originY = ReadEditNumber(*this, control::kOriginY);
    const float distance = ReadEditNumber(*this, control::kDistance);
    const float angle = ReadEditNumber(*this, control::kAngle);
    const std::int32_t count = ReadPointCount(*this, control::kPointCount);

    PointLineResult result = MakePointLine(originX, originY, distance, angle, count);
    if (result.refused) {
        // The points list keeps only points, so that Dump to File never writes a refusal.
        Report(*m_statusList, result.refusal);
        return;
    }
    ShowListLines(*m_pointsList, std::move(result.lines));
    m_preview->SetPointLine(std::move(result.points));
}

void CKestrovanDlg::OnDumpToFile()
{
    const std::string pointsFile = m_config ? m_config->GetValue("POINTS_FILE") : std::string();
    const PointsFileResult result =
        WritePointsFile(PointsFilePath(m_outputDirectory, pointsFile), ListLines(*m_pointsList));
    Report(*m_statusList, result.statusLine);
}

std::string CKestrovanDlg::ChooseFile(const std::string& extension)
{
    std::string upper = extension;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const std::string filter = upper + " scripts (*." + extension + ")";
    // The folder of the last template, while it is there.
    const QString folder = Utf8ToUtf16(m_lastTemplateFolder);
    const QString directory = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
    // Qt's dialogs answer with '/'; the status lines show the platform's separator, and so does the path field.
    return Utf16ToUtf8(QDir::toNativeSeparators(FileChooser::GetOpenFileName(this, directory, Utf8ToUtf16(filter))));
}

void CKestrovanDlg::SetTemplatePathText(const std::string& text)
{
    m_templatePathEdit->setText(Utf8ToUtf16(text));
}

bool CKestrovanDlg::LoadTemplate()
{
    StopWatchingTemplate();
    // Taken before reading, so that a change while it is read shows at the next Generate.
    const FileStamp stamp = ReadFileStamp(m_templateFilePath);
    ParsedTemplate parsed = ParsedTemplate::Read(m_templateFilePath);
    m_loadFailureReason = parsed.FailureReason();
    if (!parsed.Readable()) {
        m_template = ParsedTemplate();
        m_templateReport = parsed.Report();
        m_templateStamp = stamp;
        m_centerX = 0.0f;
        m_centerY = 0.0f;
        ShowTemplateInPreview();
        return false;
    }
    TakeTemplate(std::move(parsed), stamp);
    return true;
}

bool CKestrovanDlg::ReloadTemplate()
{
    const FileStamp stamp = ReadFileStamp(m_templateFilePath);
    ParsedTemplate parsed = ParsedTemplate::Read(m_templateFilePath);
    if (!parsed.Readable()) {
        m_failedReloadStamp = stamp;
        Report(*m_statusList, status::kCannotReadTemplate);
        if (!parsed.FailureReason().empty()) {
            Report(*m_statusList, parsed.FailureReason());
        }
        return false;
    }
    TakeTemplate(std::move(parsed), stamp);
    Report(*m_statusList, status::kTemplateReloaded);
    for (const std::string& line : LoadReportLines(m_templateReport, m_centerX, m_centerY)) {
        Report(*m_statusList, line);
    }
    for (const std::string& line : HeightAndNameReportLines(m_templateReport, HeightMode::Ground)) {
        Report(*m_statusList, line);
    }
    FillEmptyCentreFields();
    return true;
}

void CKestrovanDlg::TakeTemplate(ParsedTemplate parsed, const FileStamp& stamp)
{
    m_template = std::move(parsed);
    m_templateReport = m_template.Report();
    m_templateStamp = stamp;
    m_failedReloadStamp.reset();
    m_centerX = m_template.CenterX();
    m_centerY = m_template.CenterY();
    SetEnablingState(EnablingState::TemplateLoaded);
    ShowTemplateInPreview();
    WatchTemplate();
}

void CKestrovanDlg::StopWatchingTemplate()
{
    const QStringList watched = m_templateWatcher->files();
    if (!watched.isEmpty()) {
        m_templateWatcher->removePaths(watched);
    }
    m_reloadPause->stop();
}

void CKestrovanDlg::WatchTemplate()
{
    const QString path = Utf8ToUtf16(m_templateFilePath);
    // An editor that saves by replacing the file ends the watch on the old one.
    if (m_generateButton->isEnabled() && !m_templateWatcher->files().contains(path) && QFileInfo(path).isFile()) {
        m_templateWatcher->addPath(path);
    }
}

void CKestrovanDlg::OnTemplateChangedOnDisk()
{
    if (!m_generateButton->isEnabled()) {
        return;
    }
    WatchTemplate();
    const FileStamp now = ReadFileStamp(m_templateFilePath);
    // Nothing to do when the file is as loaded, or as it was when reading it last failed and was reported.
    if (now == m_templateStamp || (m_failedReloadStamp && now == *m_failedReloadStamp)) {
        return;
    }
    ReloadTemplate();
}

void CKestrovanDlg::OpenChosenTemplate()
{
    if (m_templateFilePath.empty()) {
        Report(*m_statusList, status::kNoFileSelected);
        return;
    }
    m_lastTemplateFolder = DirectoryPart(m_templateFilePath);
    LoadTemplateAndReport(status::kTemplateLoaded);
}

bool CKestrovanDlg::LoadTemplateAndReport(const char* loadedLine)
{
    if (!LoadTemplate()) {
        // Nothing was loaded: the window is ready for another file.
        SetTemplatePathText(std::string());
        SetEnablingState(EnablingState::Ready);
        Report(*m_statusList, status::kCannotReadTemplate);
        if (!m_loadFailureReason.empty()) {
            Report(*m_statusList, m_loadFailureReason);
        }
        return false;
    }
    Report(*m_statusList, loadedLine);
    for (const std::string& line : LoadReportLines(m_templateReport, m_centerX, m_centerY)) {
        Report(*m_statusList, line);
    }
    for (const std::string& line : HeightAndNameReportLines(m_templateReport, HeightMode::Ground)) {
        Report(*m_statusList, line);
    }
    SetTemplatePathText(m_templateFilePath);
    FillEmptyCentreFields();
    return true;
}

void CKestrovanDlg::FillEmptyCentreFields()
{
    // In the fields' own conventions, and exact: Generate without edits makes a copy in place.
    if (m_newXEdit->text().trimmed().isEmpty()) {
        m_newXEdit->setText(Utf8ToUtf16(FloatFieldText(m_centerX)));
    }
    if (m_newYEdit->text().trimmed().isEmpty()) {
        m_newYEdit->setText(Utf8ToUtf16(m_northToSouthOrigin.TypedText(m_centerY)));
    }
}

void CKestrovanDlg::SetEnablingState(EnablingState state)
{
    const bool loaded = state == EnablingState::TemplateLoaded;
    const bool ready = state == EnablingState::Ready;
    m_templatePathEdit->setEnabled(ready || loaded);
    m_newXEdit->setEnabled(loaded);
    m_newYEdit->setEnabled(loaded);
    m_rotationEdit->setEnabled(loaded);
    m_chooseTemplateButton->setEnabled(ready);
    m_generateButton->setEnabled(loaded);
    m_resetButton->setEnabled(loaded);
}

void CKestrovanDlg::DescribeFields()
{
    for (const FieldToolTip& tip : kFieldToolTips) {
        SetToolTip(*this, tip.id, QString::fromUtf8(tip.text) + QString::fromUtf8(tip.pasteHint));
    }
    QString label;
    QString yToolTip;
    if (m_northToSouthOrigin.countsFromNorth) {
        const double origin = m_northToSouthOrigin.origin;
        const QString originText =
            Utf8ToUtf16(ShortestDecimalText(origin, [origin](double read) { return read == origin; }));
        label = QString::fromUtf8(kNorthToSouthLabel);
        yToolTip = QStringLiteral("Script Y = %1 \u2212 typed value, in metres: the typed Y counts southwards from "
                                  "script Y %1.")
                       .arg(originText);
    } else {
        label = QString::fromUtf8(kSouthToNorthLabel);
        yToolTip = QStringLiteral("Script Y = typed value, in metres: the typed Y grows to the north, as the "
                                  "script's own Y does.");
    }
    FindLabelOf(*this, control::kNewY)->setText(label);
    SetToolTip(*this, control::kNewY, yToolTip + QString::fromUtf8(kCentrePasteHint));
}

QString CKestrovanDlg::DraggedTemplate(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls()) {
        return QString();
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return QString();
    }
    const QString path = urls.front().toLocalFile();
    return path.endsWith(QStringLiteral(".sqf"), Qt::CaseInsensitive) ? path : QString();
}

bool CKestrovanDlg::TakeTemplateDrag(QEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, which derives from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    const QString path = DraggedTemplate(drag->mimeData());
    if (path.isEmpty()) {
        return false;
    }
    if (!m_chooseTemplateButton->isEnabled() && !m_resetButton->isEnabled()) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        OpenDroppedTemplate(path);
    }
    return true;
}

void CKestrovanDlg::OpenTemplateFile(const QString& path)
{
    // A window that could not start has said why; Choose Template is off there as well.
    if (!m_chooseTemplateButton->isEnabled()) {
        return;
    }
    OpenDroppedTemplate(QFileInfo(path).absoluteFilePath());
}

void CKestrovanDlg::OpenDroppedTemplate(const QString& path)
{
    // What Choose Template does with the file; a template already loaded goes first, as RESET would do it.
    if (m_resetButton->isEnabled()) {
        OnReset();
    }
    m_template = ParsedTemplate();
    SetTemplatePathText(std::string());
    m_templateFilePath = Utf16ToUtf8(QDir::toNativeSeparators(path));
    OpenChosenTemplate();
}

bool CKestrovanDlg::PressForEnter(QObject* field)
{
    if (field == m_newXEdit || field == m_newYEdit || field == m_rotationEdit) {
        // A position typed into a centre field is shared out first, as leaving the field would do.
        if (field != m_rotationEdit) {
            m_centreFields->ShareOut(*static_cast<QLineEdit*>(field));
        }
        if (m_generateButton->isEnabled()) {
            m_generateButton->click();
        }
        return true;
    }
    const int pointFields[] = {control::kOriginX, control::kOriginY, control::kDistance, control::kAngle,
                               control::kPointCount};
    for (int id : pointFields) {
        if (field == FindControl(*this, id)) {
            if (id == control::kOriginX || id == control::kOriginY) {
                m_originFields->ShareOut(*static_cast<QLineEdit*>(field));
            }
            m_makePointsButton->click();
            return true;
        }
    }
    return false;
}

bool CKestrovanDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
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
    return EnhancedIOBaseDlg::eventFilter(watched, event);
}

void CKestrovanDlg::Report(QListWidget& list, const std::string& line)
{
    AddStatusLine(list, line, false, kFallbackText, false);
}

BaseCopyRequest CKestrovanDlg::RequestFromFields() const
{
    BaseCopyRequest request;
    request.typedX = ReadEditNumber(*this, control::kNewX);
    request.typedNorthToSouth = ReadEditDecimal(*this, control::kNewY);
    request.northToSouthOrigin = m_northToSouthOrigin;
    request.rotation = ReadEditNumber(*this, control::kRotation);
    request.templatePath = m_templateFilePath;
    request.outputDirectory = m_outputDirectory;
    return request;
}

void CKestrovanDlg::ShowTemplateInPreview()
{
    m_preview->SetTemplate(TemplateFootprint(TemplatePositions(m_template), {m_centerX, m_centerY}));
    UpdatePreviewCopy();
}

void CKestrovanDlg::UpdatePreviewCopy()
{
    const bool rotationReads = m_rotationEdit->text().trimmed().isEmpty() || EditHoldsNumber(*this, control::kRotation);
    if (!m_generateButton->isEnabled() || !EditHoldsNumber(*this, control::kNewX) ||
        !EditHoldsNumber(*this, control::kNewY) || !rotationReads) {
        m_preview->ClearCopy();
        return;
    }
    m_preview->SetCopy(
        CopyFootprint(m_preview->Scene().original, MotionFor(RequestFromFields(), m_centerX, m_centerY)));
}

} // namespace kestrovan
